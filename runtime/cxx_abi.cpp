// The handlers that C++ code generation calls: calls that cannot be made, and the guards of
// function-local statics. velt runs one thread, so a guard is only ever found busy when an
// initialisation has come back to itself; that ends the process rather than waiting forever.
#include <stdio.h>
#include <stdlib.h>
#include <velt/runtime.h>

void _rt_fail(const char *message) {
    if (FILE *err = stderr) {
        fputs("velt: ", err);
        fputs(message, err);
        fputc('\n', err);
    }
    abort();
}

extern "C" {

[[noreturn]] void __cxa_pure_virtual() {
    _rt_fail("pure virtual function called");
}

[[noreturn]] void __cxa_deleted_virtual() {
    _rt_fail("deleted virtual function called");
}

// The guard is 64 bits: byte 0, which the compiler's code tests inline, says the object is
// initialised; byte 1 says its initialisation is under way.
int __cxa_guard_acquire(long long *guard) {
    auto g = reinterpret_cast<unsigned char *>(guard);
    if (g[0]) return 0;
    if (g[1]) _rt_fail("a function-local static is used during its own initialisation");
    g[1] = 1;
    return 1;
}

void __cxa_guard_release(long long *guard) {
    auto g = reinterpret_cast<unsigned char *>(guard);
    g[0] = 1;
    g[1] = 0;
}

void __cxa_guard_abort(long long *guard) {
    reinterpret_cast<unsigned char *>(guard)[1] = 0;
}
}
