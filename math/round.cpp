// floor, ceil and modf, all exact, in every format.
#include "math/x87.h"

// The bits of x below the binary point, which modf clears: for 1 <= |x| < 2^52 those of the
// fraction, none when x is integral already (|x| >= 2^52, infinities and NaN), and all but the
// sign for |x| < 1.
static inline u64 fraction_mask(u64 b) {
    int e = _math_exponent(b) - math_bias;
    if (e >= 52) return 0;
    if (e < 0) return ~math_sign;
    return math_frac_mask >> e;
}

double floor(double x) {
    return _math_round(_math_round_integer(x, math_round_down));
}

double ceil(double x) {
    return _math_round(_math_round_integer(x, math_round_up));
}

double modf(double x, double *ip) {
    u64 b = _math_bits(x);
    u64 m = fraction_mask(b);
    if (_math_is_nan(b)) return *ip = x;
    u64 whole = b & ~m;
    *ip = _math_double(whole);
    if ((b & m) == 0) return _math_double(b & math_sign);
    return x - *ip;
}

float floorf(float x) {
    return _math_round_float(_math_round_integer(x, math_round_down));
}

float ceilf(float x) {
    return _math_round_float(_math_round_integer(x, math_round_up));
}

// A float's parts are those of the same value as a double.
float modff(float x, float *ip) {
    double whole;
    float f = static_cast<float>(modf(x, &whole));
    *ip = static_cast<float>(whole);
    return f;
}

long double floorl(long double x) {
    return _math_round_integer(x, math_round_down);
}

long double ceill(long double x) {
    return _math_round_integer(x, math_round_up);
}

// The whole part by rounding towards zero; the fraction is then exact, and carries x's sign
// also when it is 0.
long double modfl(long double x, long double *ip) {
    if (x != x) return *ip = x;
    long double whole = _math_round_integer(x, math_round_chop);
    *ip = whole;
    if (x - x != 0) return __builtin_copysignl(0, x);
    return __builtin_copysignl(x - whole, x);
}
