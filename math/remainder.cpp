// remainder and remquo: fprem1's partial remainders are exact, and the last one is the IEEE
// remainder x - n y, n the nearest integer to x / y (ties to even). When the reduction completes,
// the status word holds the three low bits of n (C0, C3, C1), which remquo hands out with the
// sign of x / y. Exact in every format.
#include "math/x87.h"

static long double remainder_of(long double x, long double y, int &quo) {
    unsigned short sw;
    do {
        asm("fprem1\n\tfnstsw %1" : "+t"(x), "=a"(sw) : "u"(y));
    } while (sw & 0x400);
    quo = ((sw >> 8) & 1) << 2 | ((sw >> 14) & 1) << 1 | ((sw >> 9) & 1);
    return x;
}

// NaN, a zero divisor and an infinite x: true, with the result in r.
static inline bool remainder_special(long double x, long double y, long double &r) {
    if (x != x || y != y) {
        r = x + y;
        return true;
    }
    if (y == 0 || x - x != 0) {
        r = _math_domain();
        return true;
    }
    return false;
}

static inline long double remquo_of(long double x, long double y, int *quo) {
    long double r;
    int q = 0;
    if (!remainder_special(x, y, r)) r = remainder_of(x, y, q);
    *quo = __builtin_signbit(x) != __builtin_signbit(y) ? -q : q;
    return r;
}

double remainder(double x, double y) {
    int q;
    return _math_round(remquo_of(x, y, &q));
}

float remainderf(float x, float y) {
    int q;
    return _math_round_float(remquo_of(x, y, &q));
}

long double remainderl(long double x, long double y) {
    int q;
    return remquo_of(x, y, &q);
}

double remquo(double x, double y, int *quo) {
    return _math_round(remquo_of(x, y, quo));
}

float remquof(float x, float y, int *quo) {
    return _math_round_float(remquo_of(x, y, quo));
}

long double remquol(long double x, long double y, int *quo) {
    return remquo_of(x, y, quo);
}
