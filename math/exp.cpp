// exp, and the e^x and e^x - 1 in 80 bits that the hyperbolic functions build on.
//
// x = n ln2 + r with ln2 in two parts: n ln2_hi is exact (53 bits times at most 14), and so is
// x - n ln2_hi, so r carries only the rounding of the last step. Then e^x = 2^n 2^(r log2 e),
// the power of two by fscale and the rest by f2xm1 with |r log2 e| <= 1/2.
#include "math/x87.h"

long double _math_exp(double x) {
    long double n = _math_rint(x * _math_log2e_hi);
    long double r = (x - n * _math_ln2_hi) - n * _math_ln2_lo;
    return _math_scale(_math_exp2_small(r * _math_log2e_hi), n);
}

long double _math_expm1(double x) {
    long double t = x * _math_log2e_hi;
    if (t >= -0.5L && t <= 0.5L) {
        asm("f2xm1" : "+t"(t));
        return t;
    }
    return _math_exp(x) - 1;
}

// Beyond these every result overflows or is below half the smallest subnormal.
constexpr double exp_max = 709.8;
constexpr double exp_min = -745.2;

double exp(double x) {
    // |x| < 704: no overflow, no underflow, no NaN.
    if ((_math_high(x) & 0x7fffffff) < 0x40860000) return _math_round(_math_exp(x));
    if (x != x) return x;
    if (x > exp_max) return x == HUGE_VAL ? x : _math_overflow(false);
    if (x < exp_min) return x == -HUGE_VAL ? 0.0 : _math_underflow(false);
    return _math_check(_math_exp(x), false);
}

// The double result rounded once more: within an ulp of float, with ERANGE where float's
// range ends.
float expf(float x) {
    return _math_float(exp(x));
}
