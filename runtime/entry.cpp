// The executable's entry point. The kernel leaves argc at the top of the stack, the argument
// pointers after it and, beyond argv's null, the environment pointers, which go to
// _rt_environ for getenv. The entry point runs once, before the first start level, so a nested
// _rt_start leaves the environment alone.
#include <velt/runtime.h>

char **_rt_environ;

// clang-format off
asm(".section .text._start,\"ax\",@progbits\n"
    ".globl _start\n"
    ".type _start,@function\n"
    "_start:\n"
    "    xor %ebp, %ebp\n"
    "    mov (%esp), %edx\n"
    "    lea 4(%esp), %ecx\n"
    "    lea 4(%ecx,%edx,4), %eax\n"
    "    mov %eax, _rt_environ\n"
    "    and $-16, %esp\n"
    "    sub $8, %esp\n"
    "    push %ecx\n"
    "    push %edx\n"
    "    call _rt_start\n"
    "    mov %eax, (%esp)\n"
    "    call _sys_exit\n"
    ".size _start, . - _start\n"
    ".previous\n");
// clang-format on
