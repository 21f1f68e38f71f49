// The canary of -fstack-protector: code compiled with it (velt's drivers ask for the global
// guard, as there is no thread block) stores __stack_chk_guard in each protected frame and calls
// __stack_chk_fail when the copy has changed on return.
#include <velt/runtime.h>

extern "C" {
unsigned long __stack_chk_guard = 0xe2a4f300;

// The frame that called is broken: nothing of the program runs any more, no stream is flushed,
// only the terminal is given back.
[[noreturn]] void __stack_chk_fail() {
    static const char message[] = "velt: stack smashing detected\n";
    _sys_write(2, message, sizeof message - 1);
    _sys_ioctl(0, _RT_TCSETS, &_rt_saved_termios);
    _sys_exit(1);
}
}

// Before any constructor of the program: the kernel's 16 random bytes (AT_RANDOM in the
// auxiliary vector after the environment) give the guard its value. The low byte stays 0, so
// that a string copy running over the canary cannot write it back.
static void choose_guard() {
    constexpr unsigned long at_random = 25;
    if (auto random = reinterpret_cast<const unsigned long *>(_rt_aux_value(at_random)))
        __stack_chk_guard = random[0] & ~0xfful;
}

// Not const: clang would make the section read-only, and a read-only section beside the
// writable data puts code and data in one writable, executable segment.
__attribute__((section(".preinit_array"), used)) static void (*guard_entry)() = choose_guard;
