// fma: x y + z rounded once. The product is exact as two 80-bit parts (ph + pl), its sum with z
// exact as two more (sh + sl); what is left is sh + sl + pl, added with rounding to odd (towards
// zero, the last bit set when anything was lost), which keeps enough of what is lost for the
// last rounding to be the right one (Boldo and Melquiond's emulation of the fused operation).
// A double or float result takes one more rounding from the odd 64-bit sum, harmless from two
// bits beyond the format's on; the long double sum is sh plus the odd sum of the rest.
#include "math/x87.h"

// a + b rounded to odd in 64 bits.
static long double add_odd(long double a, long double b) {
    unsigned short cw, chop, sw;
    long double s;
    asm volatile("fnstcw %0" : "=m"(cw));
    chop = static_cast<unsigned short>(cw | 0xc00);
    asm volatile("fnclex\n\tfldcw %4\n\tfaddp\n\tfnstsw %1\n\tfldcw %5"
                 : "=t"(s), "=a"(sw)
                 : "0"(a), "u"(b), "m"(chop), "m"(cw)
                 : "st(1)");
    if (sw & 0x20) {
        math_ext e = _math_ext_bits(s);
        e.mant |= 1;
        s = _math_ext(e.mant, e.exp);
    }
    return s;
}

// The special cases: a NaN, an infinity, or a zero product (exact then). An infinity times 0,
// or infinities of opposite signs, is a domain error.
static inline bool fma_special(long double x, long double y, long double z, long double &r) {
    if (x - x == 0 && y - y == 0 && z - z == 0 && x != 0 && y != 0) return false;
    if (x != x || y != y || z != z) {
        r = x * y + z;
        return true;
    }
    // A finite product that overflows the format is still finite beside an infinite z.
    if (x - x == 0 && y - y == 0 && z - z != 0) {
        r = z;
        return true;
    }
    r = x * y + z;
    if (r != r) r = _math_domain();
    return true;
}

// x y + z for finite x, y, z and a non-zero product: rounded to odd in 64 bits, or for long
// double (nearest) to nearest.
static long double fused(long double x, long double y, long double z, bool nearest) {
    math_pair p = _math_two_prod(x, y);
    math_pair s = _math_two_sum(z, p.hi);
    long double v = add_odd(s.lo, p.lo);
    return nearest ? s.hi + v : add_odd(s.hi, v);
}

double fma(double x, double y, double z) {
    long double r;
    if (fma_special(x, y, z, r)) return _math_round(r);
    long double f = fused(x, y, z, false);
    return _math_result(f, f < 0);
}

float fmaf(float x, float y, float z) {
    long double r;
    if (fma_special(x, y, z, r)) return _math_round_float(r);
    return _math_float(fused(x, y, z, false));
}

// The binary exponent of a finite non-zero x (a subnormal's is that of its leading bit).
static inline int exponent_of(long double x) {
    math_ext b = _math_ext_bits(x);
    int e = b.exp & 0x7fff;
    return e ? e - 16383 : -16382 - __builtin_clzll(b.mant);
}

// The sign of a + b + c + d, exactly: the four grow an expansion of non-overlapping parts by
// exact sums, whose largest non-zero part has the sign of the whole.
static int sign_of_sum(long double a, long double b, long double c, long double d) {
    const long double parts[4] = {a, b, c, d};
    long double e[4];
    int n = 0;
    for (long double t : parts) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            math_pair q = _math_two_sum(t, e[i]);
            t = q.hi;
            if (q.lo != 0) e[m++] = q.lo;
        }
        if (t != 0) e[m++] = t;
        n = m;
    }
    return n == 0 ? 0 : e[n - 1] < 0 ? -1 : 1;
}

// Near the ends of the 80-bit format the product's parts overflow or lose bits below the
// smallest subnormal, and a subnormal result takes a rounding of its own: there x and y are
// brought to [1, 2) and z with them, the sum taken there and scaled back. z far below the
// product only breaks ties, as a stand-in of its sign does; z far above it is the result. A
// normal result scales back exactly (or overflows). A subnormal one of at most 62 bits is
// rounded once from the sum rounded to odd; one of 63 bits, in [2^-16383, 2^-16382), is the sum
// rounded to 64 bits when that lies on the 63-bit grid, and otherwise, a midpoint of it, moved
// by one toward the exact sum (left for the scaling to round when it is the exact sum).
static long double fused_scaled(long double x, long double y, long double z) {
    int ex = exponent_of(x), ey = exponent_of(y), s = ex + ey;
    if (z != 0 && exponent_of(z) > s + 67) return z;
    long double xs = ldexpl(x, -ex), ys = ldexpl(y, -ey);
    long double zs = z;
    if (z != 0) zs = exponent_of(z) - s < -200 ? (z < 0 ? -0x1p-200L : 0x1p-200L) : ldexpl(z, -s);
    math_pair p = _math_two_prod(xs, ys);
    math_pair t = _math_two_sum(zs, p.hi);
    long double r = t.hi + add_odd(t.lo, p.lo);
    if (r == 0) return r;
    int e = exponent_of(r);
    if (e + s >= -16382) return ldexpl(r, s);
    if (e + s < -16383) return ldexpl(add_odd(t.hi, add_odd(t.lo, p.lo)), s);
    if (_math_ext_bits(r).mant & 1) {
        int side = sign_of_sum(p.lo, t.lo, t.hi, -r);
        r += side * ldexpl(1, e - 63);
    }
    return ldexpl(r, s);
}

long double fmal(long double x, long double y, long double z) {
    long double r;
    if (fma_special(x, y, z, r)) return r;
    // Within these bounds every part of the product and of the sum is exact and normal.
    int e = exponent_of(x) + exponent_of(y);
    if (e < -16200 || e > 16300 || (z != 0 && (exponent_of(z) < -16200 || exponent_of(z) > 16300)))
        [[unlikely]]
        return fused_scaled(x, y, z);
    r = fused(x, y, z, true);
    if (r - r != 0) return _math_overflow(r < 0);
    if (r != 0 && exponent_of(r) < -16200) [[unlikely]]
        return fused_scaled(x, y, z);
    return r;
}
