// frexp and ldexp: the exponent of a double taken out and put back, exactly.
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

// fscale is exact in the 80-bit range, which holds every product of a double and a power of
// two with |exp| up to 32766; the store to double then rounds once. Larger |exp| overflows or
// underflows anyway.
double ldexp(double x, int exp) {
    if (x == 0 || x - x != 0) return x;
    if (exp > 4000) exp = 4000;
    if (exp < -4000) exp = -4000;
    return _math_check(_math_scale(x, exp), x < 0);
}
