// Reduction of a trigonometric argument by multiples of pi/2. The closest a double comes to a
// multiple of pi/2 is about 2^-61 away, so r needs some 125 bits of x 2/pi after the point.
//
// Below 2^20 pi/2 (math/x87.h) three parts of pi/2 suffice. Above, x 2/pi is formed in integers
// from the bits of 2/pi that matter (Payne and Hanek): those whose product with x is a multiple of
// 8 are skipped, and 224 bits are kept after them.
#include "math/x87.h"

// The 32 bits of z (little-endian words) from bit at upwards.
static inline u32 bits_at(const u32 *z, int at) {
    int w = at >> 5, s = at & 31;
    u32 v = z[w] >> s;
    if (s) v |= z[w + 1] << (32 - s);
    return v;
}

static int reduce_large(double ax, long double &r) {
    u64 b = _math_bits(ax);
    u64 mant = (b & math_frac_mask) | (1ULL << 52);
    int e = _math_exponent(b) - 1075; // ax = mant * 2^e, e >= -32 here
    int j0 = e >= 3 ? (e - 3) >> 5 : 0;
    int s = e - 32 * (j0 + 1);

    // z = mant * (words j0 .. j0+6 of 2/pi), 288 bits, least significant word first.
    u32 z[9] = {};
    u32 m[2] = {static_cast<u32>(mant), static_cast<u32>(mant >> 32)};
    for (int t = 0; t < 7; ++t) {
        u32 w = _math_two_over_pi[j0 + 6 - t];
        u64 carry = 0;
        for (int i = 0; i < 2; ++i) {
            u64 p = static_cast<u64>(w) * m[i] + z[t + i] + carry;
            z[t + i] = static_cast<u32>(p);
            carry = p >> 32;
        }
        z[t + 2] = static_cast<u32>(carry);
    }

    // x 2/pi = z 2^(s - 192): the point lies at bit 192 - s of z.
    int point = 192 - s;
    int n = bits_at(z, point) & 7;
    u32 f3 = bits_at(z, point - 32), f2 = bits_at(z, point - 64);
    u32 f1 = bits_at(z, point - 96), f0 = bits_at(z, point - 128);
    bool neg = f3 >> 31;
    if (neg) {
        // The fraction is 1/2 or more: count one more quarter turn and take 1 - fraction.
        ++n;
        f0 = ~f0, f1 = ~f1, f2 = ~f2, f3 = ~f3;
        if (++f0 == 0 && ++f1 == 0 && ++f2 == 0) ++f3;
    }
    long double hi = (static_cast<long double>(f3) * 0x1p32L + f2) * 0x1p-64L;
    long double lo = (static_cast<long double>(f1) * 0x1p32L + f0) * 0x1p-128L;
    long double f = hi + lo;
    long double v = f * _math_pio2_hi + f * _math_pio2_lo;
    r = neg ? -v : v;
    return n & 3;
}

int _math_reduce_large(double x, long double &r) {
    int n = reduce_large(_math_abs(x), r);
    if (x < 0) {
        r = -r;
        n = -n & 3;
    }
    return n;
}
