// The reduction of a large trigonometric argument by the bits of 2/pi (Payne and Hanek), which
// the double functions (math/reduce.cpp) and the long double ones (math/reduce_ext.cpp) share.
#pragma once

#include "math/x87.h"

// The 32 bits of z (little-endian words) from bit at upwards.
static inline u32 bits_at(const u32 *z, int at) {
    int w = at >> 5, s = at & 31;
    u32 v = z[w] >> s;
    if (s) v |= z[w + 1] << (32 - s);
    return v;
}

// |x| = mant 2^e, with a mantissa of up to 64 bits and e >= -43; table holds the bits of 2/pi
// far enough for e.
static inline int reduce_bits(u64 mant, int e, const u32 *table, long double &r) {
    int j0 = e >= 3 ? (e - 3) >> 5 : 0;
    int s = e - 32 * (j0 + 1);

    // z = mant * (words j0 .. j0+6 of 2/pi), 288 bits, least significant word first, and a word
    // of zeros above for the integer bits of the smallest arguments.
    u32 z[10] = {};
    u32 m[2] = {static_cast<u32>(mant), static_cast<u32>(mant >> 32)};
    for (int t = 0; t < 7; ++t) {
        u32 w = table[j0 + 6 - t];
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
