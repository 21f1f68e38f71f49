// Reduction of a trigonometric argument by multiples of pi/2. The closest a double comes to a
// multiple of pi/2 is about 2^-61 away, so r needs some 125 bits of x 2/pi after the point.
//
// Below 2^20 pi/2 (math/x87.h) three parts of pi/2 suffice. Above, x 2/pi is formed in integers
// from the bits of 2/pi that matter (Payne and Hanek): those whose product with x is a multiple of
// 8 are skipped, and 224 bits are kept after them.
#include "math/reduce.h"

static int reduce_large(double ax, long double &r) {
    u64 b = _math_bits(ax);
    u64 mant = (b & math_frac_mask) | (1ULL << 52);
    return reduce_bits(mant, _math_exponent(b) - 1075, _math_two_over_pi, r); // ax = mant 2^e
}

int _math_reduce_large(double x, long double &r) {
    int n = reduce_large(_math_abs(x), r);
    if (x < 0) {
        r = -r;
        n = -n & 3;
    }
    return n;
}
