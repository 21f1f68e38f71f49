// powl: |x|^y = 2^(y log2 |x|) as pow computes it, for 80-bit arguments. With |y log2 |x||
// up to 16500, log2 |x| needs some 2^-79 of its value: x = 2^k (m + ml), m the double nearest
// the mantissa and ml exact, and log2(m + ml) = log2 m + (ml / m) log2 e to within (ml / m)^2,
// below 2^-106. The product with y is split into 32-bit halves, exact where it is large.
#include "math/x87.h"

// log2 of a positive finite 80-bit x, in two parts.
static math_pair log2_ext(long double ax) {
    math_ext b = _math_ext_bits(ax);
    int k = (b.exp & 0x7fff) - 16383;
    if ((b.exp & 0x7fff) == 0) {
        int shift = __builtin_clzll(b.mant);
        b.mant <<= shift;
        k = -16382 - shift;
    }
    long double m = _math_ext(b.mant, 16383); // [1, 2)
    double md = _math_round(m);
    long double ml = m - md;
    math_pair l = _math_log2_pair(md);
    math_pair s = _math_fast_two_sum(k, l.hi);
    return _math_fast_two_sum(s.hi, s.lo + l.lo + ml / md * _math_log2e_hi);
}

// 0 for a non-integer, 1 for an odd integer, 2 for an even one, for an 80-bit finite y.
static int integer_kind_ext(long double y) {
    long double h = y * 0.5L;
    if (_math_rint(h) == h) return 2;
    return _math_rint(y) == y ? 1 : 0;
}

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
    math_pair l = log2_ext(ax);
    math_pair ys = _math_split(y), ls = _math_split(l.hi);
    long double t = ys.hi * ls.hi;
    if (t > 16500) return _math_overflow(negative);
    if (t < -16600) return _math_underflow(negative);
    long double n = _math_rint(t);
    long double f = (t - n) + ((ys.hi * ls.lo + ys.lo * ls.hi) + (ys.lo * ls.lo + y * l.lo));
    long double r = _math_scale(_math_exp2_small(f), n);
    if (r - r != 0 || r == 0) [[unlikely]]
        return r == 0 ? _math_underflow(negative) : _math_overflow(negative);
    return negative ? -r : r;
}
