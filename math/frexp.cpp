// frexp and ldexp: the exponent of a number taken out and put back, exactly.
#include "math/x87.h"

double frexp(double x, int *exp) {
    u64 b = _math_bits(x);
    int e = _math_exponent(b);
    *exp = 0;
    if (e == 0x7ff || (b << 1) == 0) return x;
    if (e == 0) {
        // Subnormal: scaled into the normal range first.
        b = _math_bits(x * 0x1p64);
        e = _math_exponent(b) - 64;
    }
    *exp = e - (math_bias - 1);
    return _math_double((b & ~math_exp_mask) | (static_cast<u64>(math_bias - 1) << 52));
}

// fscale is exact in the 80-bit range, which holds every product of a double or float and a
// power of two with |exp| up to 4000; the store then rounds once. Larger |exp| overflows or
// underflows anyway.
static inline long double scaled(long double x, int exp, int limit) {
    if (exp > limit) exp = limit;
    if (exp < -limit) exp = -limit;
    return _math_scale(x, exp);
}

double ldexp(double x, int exp) {
    if (x == 0 || x - x != 0) return x;
    return _math_check(scaled(x, exp, 4000), x < 0);
}

float frexpf(float x, int *exp) {
    return static_cast<float>(frexp(x, exp));
}

float ldexpf(float x, int exp) {
    if (x == 0 || x - x != 0) return x;
    return _math_float(scaled(x, exp, 4000));
}

// The 80-bit format's mantissa is explicit: a subnormal is normalised by shifting it.
long double frexpl(long double x, int *exp) {
    math_ext b = _math_ext_bits(x);
    int e = b.exp & 0x7fff;
    *exp = 0;
    if (e == 0x7fff || b.mant == 0) return x;
    if (e == 0) {
        int shift = __builtin_clzll(b.mant);
        b.mant <<= shift;
        e = 1 - shift;
    }
    *exp = e - 16382;
    return _math_ext(b.mant, static_cast<unsigned short>((b.exp & 0x8000) | 16382));
}

// fscale rounds a subnormal result once; beyond the range it gives an infinity or 0. The
// smallest subnormal times 2^40000 is beyond the largest long double.
long double ldexpl(long double x, int exp) {
    if (x == 0 || x - x != 0) return x;
    long double r = scaled(x, exp, 40000);
    if (r - r != 0 || r == 0) [[unlikely]]
        return r == 0 ? _math_underflow(x < 0) : _math_overflow(x < 0);
    return r;
}
