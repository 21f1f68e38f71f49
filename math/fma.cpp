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

long double fmal(long double x, long double y, long double z) {
    long double r;
    if (fma_special(x, y, z, r)) return r;
    r = fused(x, y, z, true);
    if (r - r != 0) return _math_overflow(r < 0);
    return r;
}
