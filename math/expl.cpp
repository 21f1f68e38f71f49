// expl, and the e^x and e^x - 1 of an 80-bit x that the long double functions build on: as
// exp, with ln2 in three parts, since n ln2_1 and x - n ln2_1 must stay exact for a 64-bit x. A
// file apart from exp, whose programs need not carry its constants.
#include "math/x87.h"

long double _math_exp_ext(long double x, int k) {
    long double n = _math_rint(x * _math_log2e_hi);
    long double r = ((x - n * _math_ln2_x1) - n * _math_ln2_x2) - n * _math_ln2_x3;
    return _math_scale(_math_exp2_small(r * _math_log2e_hi), n + k);
}

long double _math_expm1_ext(long double x) {
    long double t = x * _math_log2e_hi;
    if (t >= -0.5L && t <= 0.5L) {
        asm("f2xm1" : "+t"(t));
        return t;
    }
    return _math_exp_ext(x) - 1;
}

// The largest long double is e^11356.52..., the smallest subnormal e^-11399.5...
long double expl(long double x) {
    if (x != x) return x;
    if (x > 11357) return x == HUGE_VAL ? x : _math_overflow(false);
    if (x < -11400) return x == -HUGE_VAL ? 0.0L : _math_underflow(false);
    long double r = _math_exp_ext(x);
    if (r - r != 0 || r == 0) [[unlikely]]
        return r == 0 ? _math_underflow(false) : _math_overflow(false);
    return r;
}
