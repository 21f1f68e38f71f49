// The system-call stubs: one kernel entry each, arguments in ebx, ecx and edx, the kernel's
// result in eax, every other register as it was. The library's stubs trap with int 0x80. The same
// file built with _VELT_KERNEL_ENTRY_VDSO gives the stubs of velt-cc's -mkernel-entry=vdso,
// which make the same calls through the entry the kernel publishes for 32-bit processes
// (AT_SYSINFO in the auxiliary vector), a far cheaper way in on most machines; linked before
// libvelt.a, they stand in for the library's member as a whole.
#include <velt/runtime.h>

// clang-format off
#define SYS_ENTRY(name)                                 \
    ".section .text." #name ",\"ax\",@progbits\n"      \
    ".globl " #name "\n"                                \
    ".type " #name ",@function\n"                       \
    #name ":\n"                                         \
    "    push %ebp\n"                                   \
    "    mov %esp, %ebp\n"

#ifdef _VELT_KERNEL_ENTRY_VDSO
#define SYS_TRAP(number)                                \
    "    mov $" #number ", %eax\n"                      \
    "    call *_sys_kernel_entry\n"
#else
#define SYS_TRAP(number)                                \
    "    mov $" #number ", %eax\n"                      \
    "    int $0x80\n"
#endif

#define SYS_END(name)                                   \
    "    pop %ebp\n"                                    \
    "    ret\n"                                         \
    ".size " #name ", . - " #name "\n"                  \
    ".previous\n"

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

#define SYS0(name, number) asm(SYS_ENTRY(name)          \
    SYS_TRAP(number)                                    \
    SYS_END(name))

#define SYS4(name, number) asm(SYS_ENTRY(name)          \
    "    push %ebx\n"                                   \
    "    push %ecx\n"                                   \
    "    push %edx\n"                                   \
    "    push %esi\n"                                   \
    "    mov 8(%ebp), %ebx\n"                           \
    "    mov 12(%ebp), %ecx\n"                          \
    "    mov 16(%ebp), %edx\n"                          \
    "    mov 20(%ebp), %esi\n"                          \
    SYS_TRAP(number)                                    \
    "    pop %esi\n"                                    \
    "    pop %edx\n"                                    \
    "    pop %ecx\n"                                    \
    "    pop %ebx\n"                                    \
    SYS_END(name))

#define SYS5(name, number) asm(SYS_ENTRY(name)          \
    "    push %ebx\n"                                   \
    "    push %ecx\n"                                   \
    "    push %edx\n"                                   \
    "    push %esi\n"                                   \
    "    push %edi\n"                                   \
    "    mov 8(%ebp), %ebx\n"                           \
    "    mov 12(%ebp), %ecx\n"                          \
    "    mov 16(%ebp), %edx\n"                          \
    "    mov 20(%ebp), %esi\n"                          \
    "    mov 24(%ebp), %edi\n"                          \
    SYS_TRAP(number)                                    \
    "    pop %edi\n"                                    \
    "    pop %esi\n"                                    \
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

#ifdef _VELT_KERNEL_ENTRY_VDSO
// The entry is looked up at the first call, whatever the stub: _sys_first_entry keeps every
// register (the call's number and arguments among them), chooses, and goes on into the chosen
// entry with the stub's return address still on the stack. Without a published entry (an older
// kernel, or a loader such as valgrind that hides it) the stubs trap as the library's do.
extern "C" {
void _sys_first_entry();
void _sys_trap();
void (*_sys_kernel_entry)() = _sys_first_entry;

void _sys_choose_entry() {
    constexpr unsigned long at_sysinfo = 32;
    unsigned long entry = _rt_aux_value(at_sysinfo);
    _sys_kernel_entry = entry ? reinterpret_cast<void (*)()>(entry) : _sys_trap;
}
}

// clang-format off
asm(".section .text._sys_trap,\"ax\",@progbits\n"
    ".type _sys_trap,@function\n"
    "_sys_trap:\n"
    "    int $0x80\n"
    "    ret\n"
    ".size _sys_trap, . - _sys_trap\n"
    ".type _sys_first_entry,@function\n"
    "_sys_first_entry:\n"
    "    pusha\n"
    "    call _sys_choose_entry\n"
    "    popa\n"
    "    jmp *_sys_kernel_entry\n"
    ".size _sys_first_entry, . - _sys_first_entry\n"
    ".previous\n");
// clang-format on
#endif

SYS3(_sys_read, 3);
SYS3(_sys_write, 4);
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
SYS3(_sys_fcntl64, 221);

// The calls of the POSIX layer. Sizes, offsets and identities go through the calls that give
// them 64 bits (stat64, getdents64, _llseek, pread64, ftruncate64, the 32-bit user identities;
// fcntl64 above), so that nothing the kernel knows is cut on the way.
SYS2(_sys_chmod, 15);
SYS0(_sys_getpid, 20);
SYS2(_sys_utime, 30);
SYS2(_sys_access, 33);
SYS1(_sys_dup, 41);
SYS1(_sys_umask, 60);
SYS2(_sys_dup2, 63);
SYS2(_sys_getrusage, 77);
SYS2(_sys_gettimeofday, 78);
SYS2(_sys_symlink, 83);
SYS3(_sys_readlink, 85);
SYS2(_sys_fchmod, 94);
SYS1(_sys_fsync, 118);
SYS5(_sys_llseek, 140);
SYS1(_sys_fdatasync, 148);
SYS2(_sys_nanosleep, 162);
SYS5(_sys_pread64, 180);
SYS5(_sys_pwrite64, 181);
SYS2(_sys_getcwd, 183);
SYS3(_sys_ftruncate64, 194);
SYS2(_sys_stat64, 195);
SYS2(_sys_lstat64, 196);
SYS2(_sys_fstat64, 197);
SYS0(_sys_getuid32, 199);
SYS0(_sys_geteuid32, 201);
SYS3(_sys_fchown32, 207);
SYS3(_sys_getdents64, 220);
SYS2(_sys_utimes, 271);
