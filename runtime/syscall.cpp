// The system-call stubs: one trap each, arguments in ebx, ecx and edx, the kernel's result in
// eax, every other register as it was.
#include <velt/runtime.h>

// clang-format off
#define SYS_ENTRY(name)                                 \
    ".section .text." #name ",\"ax\",@progbits\n"      \
    ".globl " #name "\n"                                \
    ".type " #name ",@function\n"                       \
    #name ":\n"                                         \
    "    push %ebp\n"                                   \
    "    mov %esp, %ebp\n"

// The number becomes an immediate: SYS_TRAP(3) emits mov $3, %eax. Nothing after the trap writes
// eax, so the kernel's result is already the C return value.
#define SYS_TRAP(number)                                \
    "    mov $" #number ", %eax\n"                      \
    "    int $0x80\n"

// Whatever a stub pushed must be popped by here, or pop %ebp and ret would take the wrong words.
// The .previous returns to the section in force before the stub, so that later code does not land
// in the stub's own.
#define SYS_END(name)                                   \
    "    pop %ebp\n"                                    \
    "    ret\n"                                         \
    ".size " #name ", . - " #name "\n"                  \
    ".previous\n"

// With ebp pushed, 0(%ebp) holds the caller's ebp and 4(%ebp) the return address, so the first
// argument is at 8. The C convention requires ebx to be preserved.
#define SYS1(name, number) asm(SYS_ENTRY(name)          \
    "    push %ebx\n"                                   \
    "    mov 8(%ebp), %ebx\n"                           \
    SYS_TRAP(number)                                    \
    "    pop %ebx\n"                                    \
    SYS_END(name))

#define SYS2(name, number) asm(SYS_ENTRY(name)          \
    "    push %ebx\n"                                   \
    "    push %ecx\n"                                   \
    "    mov 8(%ebp), %ebx\n"                           \
    "    mov 12(%ebp), %ecx\n"                          \
    SYS_TRAP(number)                                    \
    "    pop %ecx\n"                                    \
    "    pop %ebx\n"                                    \
    SYS_END(name))

// The pops mirror the pushes in reverse. For _sys_lseek(fd, 0, SEEK_END), fd is read at 8, the
// offset at 12 and the whence at 16; being relative to ebp, these offsets are unaffected by the
// pushes.
#define SYS3(name, number) asm(SYS_ENTRY(name)          \
    "    push %ebx\n"                                   \
    "    push %ecx\n"                                   \
    "    push %edx\n"                                   \
    "    mov 8(%ebp), %ebx\n"                           \
    "    mov 12(%ebp), %ecx\n"                          \
    "    mov 16(%ebp), %edx\n"                          \
    SYS_TRAP(number)                                    \
    "    pop %edx\n"                                    \
    "    pop %ecx\n"                                    \
    "    pop %ebx\n"                                    \
    SYS_END(name))

// The kernel ends the process at the trap; the hlt after it is never reached.
asm(SYS_ENTRY(_sys_exit)
    "    mov 8(%ebp), %ebx\n"
    SYS_TRAP(1)
    "    hlt\n"
    SYS_END(_sys_exit));
// clang-format on

SYS3(_sys_read, 3);
SYS3(_sys_write, 4);
// A failure comes back as a negative error number: open_temporary compares the result with -17 to
// see that a name is taken.
SYS3(_sys_open, 5);
SYS1(_sys_close, 6);
SYS1(_sys_unlink, 10);
SYS1(_sys_chdir, 12);
SYS1(_sys_time, 13);
SYS3(_sys_lseek, 19);
SYS2(_sys_rename, 38);
SYS2(_sys_mkdir, 39);
SYS1(_sys_rmdir, 40);
SYS1(_sys_times, 43);
SYS3(_sys_ioctl, 54);
SYS3(_sys_mprotect, 125);
SYS3(_sys_getdents, 141);
