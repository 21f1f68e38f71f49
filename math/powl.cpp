// powl: the long double power, in a file of its own.
#include "math/x87.h"

// 0 for a non-integer, 1 for an odd integer, 2 for an even one, for an 80-bit finite y.
static int integer_kind_ext(long double y) {
    long double h = y * 0.5L;
    if (_math_rint(h) == h) return 2;
    return _math_rint(y) == y ? 1 : 0;
}

// The long double power: 2^(y log2 |x|) with log2 |x| = k + log2 m, |m - 1| < 0.42, so that
// y k is exact in two parts; log2 m carries the 80-bit rounding, so the relative error grows
// with |y log2 |x|| (about 2^-64 of it, in ulps of the 80-bit format).
long double powl(long double x, long double y) {
    if (y == 0 || x == 1) return 1;
    if (x != x || y != y) return x + y;
    long double ax = __builtin_fabsl(x);
    bool y_negative = y < 0;
    if (y - y != 0) {
        if (ax == 1) return 1;
        return (ax < 1) == y_negative ? HUGE_VAL : 0.0;
    }
    bool negative = false;
    if (__builtin_signbit(x)) {
        int kind = integer_kind_ext(y);
        if (kind == 0 && ax != 0 && ax - ax == 0) return _math_domain();
        negative = kind == 1;
    }
    if (ax == 0) {
        if (!y_negative) return negative ? -0.0L : 0.0L;
        errno = EDOM;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (ax - ax != 0) {
        long double r = y_negative ? 0.0L : HUGE_VAL;
        return negative ? -r : r;
    }
    int k;
    long double m = frexpl(ax, &k);
    if (m < 0.70710678118654752L) {
        m *= 2;
        --k;
    }
    math_pair yk = _math_two_prod(y, k);
    math_pair yl = _math_two_prod(y, _math_yl2xp1(m - 1, 1));
    math_pair t = _math_two_sum(yk.hi, yl.hi);
    long double lo = t.lo + yk.lo + yl.lo;
    if (t.hi > 16500) return _math_overflow(negative);
    if (t.hi < -16500) return _math_underflow(negative);
    long double n = _math_rint(t.hi);
    long double f = (t.hi - n) + lo;
    long double r = _math_scale(_math_exp2_small(f), n);
    if (r - r != 0 || r == 0) [[unlikely]]
        return r == 0 ? _math_underflow(negative) : _math_overflow(negative);
    return negative ? -r : r;
}
