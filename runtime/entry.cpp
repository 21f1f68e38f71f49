// The executable's entry point. The kernel leaves argc at the top of the stack and the argument
// pointers after it; the environment pointers beyond argv's null are not passed on.
#include <velt/runtime.h>

// clang-format off
asm(".section .text._start,\"ax\",@progbits\n"
    ".globl _start\n"
    ".type _start,@function\n"
    "_start:\n"
    "    xor %ebp, %ebp\n"
    "    mov (%esp), %eax\n"
    "    lea 4(%esp), %ecx\n"
    "    and $-16, %esp\n"
    "    sub $8, %esp\n"
    "    push %ecx\n"
    "    push %eax\n"
    "    call _rt_start\n"
    "    mov %eax, (%esp)\n"
    "    call _sys_exit\n"
    ".size _start, . - _start\n"
    ".previous\n");
// clang-format on
