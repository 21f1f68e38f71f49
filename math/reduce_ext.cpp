// The reduction of an 80-bit trigonometric argument by multiples of pi/2, for the long double
// functions (the double one is in math/reduce.cpp); a file of its own, so that a program of
// doubles carries neither its constants nor its table.
#include "math/reduce.h"

// An 80-bit x below 2^20 pi/2 is reduced as a double is: n pi/2_1 and n pi/2_2 are exact, and
// so is x - n pi/2_1, whose leading bits cancel. Larger ones take the bits of 2/pi as far as the
// 80-bit exponents reach.
int _math_reduce_ext(long double x, long double &r) {
    long double ax = __builtin_fabsl(x);
    if (ax < 0x1p20L * 1.5707963267948966L) {
        long double k = _math_rint(x * 0xa2f9836e4e44152ap-64L);
        long double t = (x - k * _math_pio2_1) - k * _math_pio2_2;
        r = t - k * _math_pio2_3;
        return _math_to_int(k) & 3;
    }
    math_ext b = _math_ext_bits(ax);
    int n = reduce_bits(b.mant, b.exp - 16383 - 63, _math_two_over_pi_ext, r);
    if (x < 0) {
        r = -r;
        n = -n & 3;
    }
    return n;
}
