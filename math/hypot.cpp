// hypot: sqrt(x^2 + y^2) in 80 bits, where the squares of doubles and floats neither overflow
// nor underflow and cost about an ulp of the 80-bit format; rounded once to the result's format.
// An infinity wins over a NaN (the length is infinite whatever the other side).
#include "math/x87.h"

static inline bool hypot_special(long double x, long double y, long double &r) {
    if (__builtin_isinf(x) || __builtin_isinf(y)) {
        r = HUGE_VAL;
        return true;
    }
    if (x != x || y != y) {
        r = x + y;
        return true;
    }
    return false;
}

double hypot(double x, double y) {
    long double r;
    if (hypot_special(x, y, r)) return _math_round(r);
    long double a = x, b = y;
    return _math_result(_math_sqrt(a * a + b * b), false);
}

float hypotf(float x, float y) {
    long double r;
    if (hypot_special(x, y, r)) return _math_round_float(r);
    long double a = x, b = y;
    return _math_float(_math_sqrt(a * a + b * b));
}

// The 80-bit squares may overflow or underflow: both sides are scaled by a power of two first
// when the larger is far from 1.
long double hypotl(long double x, long double y) {
    long double r;
    if (hypot_special(x, y, r)) return r;
    long double a = __builtin_fabsl(x), b = __builtin_fabsl(y);
    if (a < b) {
        long double t = a;
        a = b;
        b = t;
    }
    if (a == 0) return 0;
    int k = 0;
    if (a > 0x1p8000L || a < 0x1p-8000L) {
        k = ilogbl(a);
        a = _math_scale(a, -k);
        b = _math_scale(b, -k);
    }
    r = _math_scale(_math_sqrt(a * a + b * b), k);
    if (r - r != 0) return _math_overflow(false);
    return r;
}
