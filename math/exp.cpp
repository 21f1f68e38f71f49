// exp, and the e^x and e^x - 1 in 80 bits that the hyperbolic functions build on.
//
// e^x = 2^(x log2 e) = 2^n 2^f: x log2 e in two parts, x times an 11-bit head of log2 e, which is
// exact (53 bits times 11), and x times the rest, which is below 0.24 for |x| <= 746; the head's
// product less the integer n nearest x log2 e is exact too, so that f carries only the rounding
// of the small product and of one sum. Then 2^n by fscale and 2^f by f2xm1, |f| <= 1/2 (plus the
// rounding of n's product).
#include "math/x87.h"

long double _math_exp(double x) {
    long double n = _math_rint(x * _math_log2e_hi);
    long double f = (x * _math_log2e_11 - n) + x * _math_log2e_tail;
    return _math_scale(_math_exp2_small(f), n);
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

// Beyond 704 in magnitude, infinities and NaN.
[[gnu::noinline]] static double exp_edge(double x) {
    if (x != x) return x;
    if (x > exp_max) return x == HUGE_VAL ? x : _math_overflow(false);
    if (x < exp_min) return x == -HUGE_VAL ? 0.0 : _math_underflow(false);
    return _math_check(_math_exp(x), false);
}

double exp(double x) {
    // |x| < 704: no overflow, no underflow, no NaN (which fails the comparison).
    if (_math_abs(x) < 704) [[likely]]
        return _math_round(_math_exp(x));
    return exp_edge(x);
}

// The double result rounded once more: within an ulp of float, with ERANGE where float's
// range ends.
float expf(float x) {
    return _math_float(exp(x));
}
