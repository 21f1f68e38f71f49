/* __builtin_powi: a double, float or long double raised to an int power, through the
   compiler's calls of __powidf2, __powisf2 and __powixf2. The inputs are volatile, so that
   nothing is folded at compile time. */
#include "check.h"

struct powi_case {
    double x;
    int n;
    double want;
};

static const struct powi_case cases[] = {
    {2.0, 0, 1.0},    {2.0, 1, 2.0},           {2.0, 10, 1024.0},      {-2.0, 3, -8.0},
    {-2.0, 4, 16.0},  {2.0, -2, 0.25},         {0.5, -3, 8.0},         {3.0, 5, 243.0},
    {10.0, 22, 1e22}, {2.0, -1022, 0x1p-1022}, {2.0, 1024, 1.0 / 0.0}, {0.0, -1, 1.0 / 0.0},
    {0.0, 0, 1.0},    {1.5, 2, 2.25},
};

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        volatile double x = cases[i].x;
        volatile int n = cases[i].n;
        CHECK_INT_CASE("double", __builtin_powi(x, n) == cases[i].want, 1);
    }
    {
        volatile float f = 3.0f;
        volatile long double l = 2.0L;
        volatile int n = 4, big = 16383, low = -16382;
        volatile float tiny = 1e-30f;
        volatile int two = 2;
        CHECK(__builtin_powif(f, n) == 81.0f);
        /* 1e-60 is no float: the result is rounded to 0, not handed back in a wider format */
        CHECK(__builtin_powif(tiny, two) == 0.0f);
        CHECK(__builtin_powil(l, big) == 0x1p16383L);
        CHECK(__builtin_powil(l, low) == 0x1p-16382L);
        /* n = 2^31: the power's magnitude does not fit an int */
        n = -2147483647 - 1;
        CHECK(__builtin_powi((volatile double)1.0, n) == 1.0);
    }
    return check_done();
}
