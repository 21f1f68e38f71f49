// floor, ceil and modf, all exact.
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

// frndint under the rounding mode rc (the control word's bits 10 and 11): exact, since the
// 80-bit format holds every integer part of a double. Infinities, NaN and zeros come back as
// they are.
static double round_integer(double x, unsigned short rc) {
    unsigned short cw, mode;
    long double r = x;
    asm volatile("fnstcw %0" : "=m"(cw));
    mode = static_cast<unsigned short>((cw & ~0xc00) | rc);
    asm volatile("fldcw %1\n\tfrndint\n\tfldcw %2" : "+t"(r) : "m"(mode), "m"(cw));
    return _math_round(r);
}

double floor(double x) {
    return round_integer(x, 0x400);
}

double ceil(double x) {
    return round_integer(x, 0x800);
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
