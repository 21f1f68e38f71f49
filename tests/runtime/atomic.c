/* C11 atomic objects of sizes the processor cannot handle in one instruction, through the
   compiler's calls of __atomic_load, __atomic_store, __atomic_exchange and
   __atomic_compare_exchange; __atomic_is_lock_free; and the floating-point exceptions that an
   atomic compound assignment raises through __atomic_feraiseexcept (gcc). */
#include "check.h"

typedef struct {
    int a[4];
} quad;

static _Atomic quad shared;
/* The GNU built-ins take plain objects (clang refuses _Atomic ones). */
static quad plain;
static _Atomic long double total;
static _Atomic double fraction;

static int same(quad x, int a, int b, int c, int d) {
    return x.a[0] == a && x.a[1] == b && x.a[2] == c && x.a[3] == d;
}

static unsigned short x87_status(void) {
    unsigned short sw;
    __asm__ volatile("fnstsw %0" : "=am"(sw));
    return sw;
}

int main(void) {
    quad one = {{1, 2, 3, 4}}, two = {{5, 6, 7, 8}}, got, expected;
    volatile unsigned n = 16;
    int i;

    shared = one;
    got = shared;
    CHECK(same(got, 1, 2, 3, 4));
    shared = two;
    CHECK(same(shared, 5, 6, 7, 8));
    __atomic_store(&plain, &one, __ATOMIC_SEQ_CST);
    __atomic_exchange(&plain, &two, &got, __ATOMIC_SEQ_CST);
    CHECK(same(got, 1, 2, 3, 4));
    __atomic_load(&plain, &got, __ATOMIC_SEQ_CST);
    CHECK(same(got, 5, 6, 7, 8));
    /* A comparison that fails hands back the object's value and stores nothing. */
    expected = one;
    CHECK(
        !__atomic_compare_exchange(&plain, &expected, &one, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
    CHECK(same(expected, 5, 6, 7, 8));
    CHECK(same(plain, 5, 6, 7, 8));
    CHECK(
        __atomic_compare_exchange(&plain, &expected, &one, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
    CHECK(same(plain, 1, 2, 3, 4));

    for (i = 0; i < 10; ++i) total += 0.5L;
    CHECK(total == 5.0L);

    {
        static long long aligned8;
        static char bytes[16];
        CHECK(__atomic_is_lock_free(8, &aligned8));
        CHECK(__atomic_is_lock_free(4, &aligned8));
        CHECK(!__atomic_is_lock_free(n, &shared));
        CHECK(!__atomic_is_lock_free(4, bytes + 1));
        CHECK(!__atomic_is_lock_free(3, bytes));
    }

    /* 1/3 is inexact: the exception is raised after the atomic update. */
    __asm__ volatile("fnclex");
    fraction = 1;
    fraction /= 3.0;
    CHECK(fraction > 0.33 && fraction < 0.34);
#if defined(__GNUC__) && !defined(__clang__)
    CHECK_INT(x87_status() & 0x20, 0x20);
    __asm__ volatile("fnclex");
    fraction = 1e308;
    fraction *= 10.0;
    CHECK_INT(x87_status() & 0x08, 0x08);
#else
    (void)x87_status;
#endif
    return check_done();
}
