// The register save and restore behind setjmp and longjmp. jmp_buf words: 0 ebx, 1 ecx,
// 2 edx, 3 edi, 4 esi, 5 the stack pointer after one scratch push, 6 ebp, 7 the resume
// address, 15 the value the resumed call site receives.
#include <setjmp.h>
#include <velt/runtime.h>

static_assert(sizeof(jmp_buf) == 64, "jmp_buf is 16 words");

// clang-format off
#define JUMP_ENTRY(name)                                                                          \
    ".section .text." #name ",\"ax\",@progbits\n"                                                \
    ".globl " #name "\n"                                                                          \
    ".type " #name ",@function\n" #name ":\n"
#define JUMP_END(name) ".size " #name ", . - " #name "\n.previous\n"

asm(JUMP_ENTRY(_rt_save_regs)
    "    push %ebx\n"
    "    mov 8(%esp), %ebx\n"
    "    mov %esp, 20(%ebx)\n"
    "    mov %ebp, 24(%ebx)\n"
    "    mov %ecx, 4(%ebx)\n"
    "    mov %edx, 8(%ebx)\n"
    "    mov %edi, 12(%ebx)\n"
    "    mov %esi, 16(%ebx)\n"
    "    mov 4(%esp), %eax\n"
    "    mov %eax, 28(%ebx)\n"
    "    mov %ebx, %eax\n"
    "    pop %ebx\n"
    "    mov %ebx, 0(%eax)\n"
    "    xor %eax, %eax\n"
    "    ret\n" JUMP_END(_rt_save_regs));

asm(JUMP_ENTRY(_rt_restore_regs)
    "    mov 4(%esp), %eax\n"
    "    mov 20(%eax), %esp\n"
    "    add $8, %esp\n"
    "    push 28(%eax)\n"
    "    mov 24(%eax), %ebp\n"
    "    mov 0(%eax), %ebx\n"
    "    mov 4(%eax), %ecx\n"
    "    mov 8(%eax), %edx\n"
    "    mov 12(%eax), %edi\n"
    "    mov 16(%eax), %esi\n"
    "    mov 60(%eax), %eax\n"
    "    ret\n" JUMP_END(_rt_restore_regs));

// setjmp has no frame of its own: the jump leaves its caller's return address and stack
// pointer for _rt_save_regs to record.
asm(JUMP_ENTRY(setjmp) "    jmp _rt_save_regs\n" JUMP_END(setjmp));

asm(JUMP_ENTRY(longjmp)
    "    mov 4(%esp), %eax\n"
    "    mov 8(%esp), %ecx\n"
    "    test %ecx, %ecx\n"
    "    jnz 1f\n"
    "    inc %ecx\n"
    "1:  mov %ecx, 60(%eax)\n"
    "    jmp _rt_restore_regs\n" JUMP_END(longjmp));
// clang-format on
