// The generic atomic operations, which compilers call for an object of no size that the
// processor handles in one instruction (a 16-byte structure, a long double), and the raising of
// floating-point exceptions after an atomic compound assignment. velt runs one thread and calls
// signal handlers only from raise, so nothing in the process can see an object in the middle of
// a copy: each operation is a plain copy or comparison. (Across processes that share memory the
// copies are not atomic, as a lock of one process would not be either.)
#define _VELT_WANT_SIZE_T
#include <velt/types.h>

// The compilers know these names as built-ins of their own, so the functions are defined under
// other names and given theirs as symbols.
#define ATOMIC_NAMED(name) __asm__(#name)

extern "C" {
void generic_load(size_t, const void *, void *, int) ATOMIC_NAMED(__atomic_load);
void generic_store(size_t, void *, const void *, int) ATOMIC_NAMED(__atomic_store);
void generic_exchange(size_t, void *, const void *, void *, int) ATOMIC_NAMED(__atomic_exchange);
bool generic_compare_exchange(size_t, void *, void *, const void *, int, int)
    ATOMIC_NAMED(__atomic_compare_exchange);
bool generic_is_lock_free(size_t, const void *) ATOMIC_NAMED(__atomic_is_lock_free);

void generic_load(size_t n, const void *src, void *dst, int) {
    __builtin_memcpy(dst, src, n);
}

void generic_store(size_t n, void *dst, const void *src, int) {
    __builtin_memcpy(dst, src, n);
}

void generic_exchange(size_t n, void *obj, const void *desired, void *old, int) {
    __builtin_memcpy(old, obj, n);
    __builtin_memcpy(obj, desired, n);
}

// Stores desired if the object equals expected; otherwise hands the object's value back in
// expected.
bool generic_compare_exchange(size_t n, void *obj, void *expected, const void *desired, int, int) {
    if (__builtin_memcmp(obj, expected, n) == 0) {
        __builtin_memcpy(obj, desired, n);
        return true;
    }
    __builtin_memcpy(expected, obj, n);
    return false;
}

// Lock-free in the sense of ISO C (also between processes) only where the processor does the
// operation itself: 1, 2, 4 or 8 bytes at an address that is a multiple of the size.
bool generic_is_lock_free(size_t n, const void *p) {
    unsigned long at = reinterpret_cast<unsigned long>(p);
    return (n == 1 || n == 2 || n == 4 || n == 8) && at % n == 0;
}

// The x87 exception bits, as its status word has them.
enum : int {
    fe_invalid = 0x01,
    fe_divbyzero = 0x04,
    fe_overflow = 0x08,
    fe_underflow = 0x10,
    fe_inexact = 0x20,
};

// Each exception raised by an operation that raises it: the stores to float round, and a
// rounding that leaves float's range overflows or underflows.
void __atomic_feraiseexcept(int excepts) {
    volatile float zero = 0, one = 1, three = 3, big = __FLT_MAX__, tiny = __FLT_MIN__;
    volatile float r;
    if (excepts & fe_invalid) r = zero / zero;
    if (excepts & fe_divbyzero) r = one / zero;
    if (excepts & fe_overflow) r = big * big;
    if (excepts & fe_underflow) r = tiny * tiny;
    if (excepts & fe_inexact) r = one / three;
    (void)r;
}
}
