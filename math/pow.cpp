// pow: |x|^y = 2^(y log2 |x|), with log2 |x| (_math_log2_pair) and its product with y carried
// in two 80-bit parts, since an error of 2^-64 in a y log2 |x| of up to 1075 would cost 0.7 ulp.
#include "math/x87.h"

// 2^(y l): y l in three parts, the first two exact products of 32-bit heads, then 2^n by
// fscale and the fraction, |f| <= 1/2, by f2xm1. Out of range it overflows or underflows with
// ERANGE.
[[gnu::always_inline]] static inline double exp2_product(double y, math_pair l, bool negative) {
    math_pair ys = _math_split_double(y);
    math_pair ls = _math_split(l.hi);
    long double t = ys.hi * ls.hi;
    if (t > 1100) return _math_overflow(negative);
    if (t < -1200) return _math_underflow(negative);
    long double n = _math_rint(t);
    long double f = (t - n) + (ys.lo * ls.hi + (y * (ls.lo + l.lo)));
    long double r = _math_scale(_math_exp2_small(f), n);
    return _math_check(negative ? -r : r, negative);
}

// |x|^y for a positive normal or subnormal x and a finite y, negated when negative is set.
static double pow_positive(double ax, double y, bool negative) {
    return exp2_product(y, _math_log2_pair(ax), negative);
}

// |x|^n for an integer 2 <= n <= 64, when every partial product is exact in 80 bits: the exact
// result then has at most 64 bits and is rounded once. Otherwise (false) it has more than 64
// bits, so it is no halfway case between doubles and the general path rounds it correctly.
static bool exact_power(long double ax, int n, long double &out) {
    long double p = 1;
    for (;;) {
        if (n & 1) {
            math_pair e = _math_two_prod(p, ax);
            if (e.lo != 0) return false;
            p = e.hi;
        }
        n >>= 1;
        if (!n) break;
        math_pair s = _math_two_prod(ax, ax);
        if (s.lo != 0) return false;
        ax = s.hi;
    }
    out = p;
    return true;
}

// 0 for a non-integer, 1 for an odd integer, 2 for an even one.
static int integer_kind(u64 b) {
    int e = _math_exponent(b) - math_bias;
    if (e >= 53) return 2;
    if (e < 0) return (b << 1) == 0 ? 2 : 0;
    u64 frac = math_frac_mask >> e;
    if (b & frac) return 0;
    return e == 0 || ((b >> (52 - e)) & 1) ? 1 : 2;
}

// Every case but the common one: zeros, infinities, NaN, negative x, integer powers that may be
// exact. Returns true with the result in out, or false with |x| and the sign for the general
// path.
[[gnu::noinline]] static bool pow_edge(double x, double y, double &ax, bool &negative,
                                       double &out) {
    u64 bx = _math_bits(x), by = _math_bits(y);
    ax = _math_abs(x);
    negative = false;
    if ((by << 1) == 0 || x == 1) return out = 1, true;
    if (_math_is_nan(bx) || _math_is_nan(by)) return out = x + y, true;
    bool y_negative = (by & math_sign) != 0;
    if (y - y != 0) {
        // y infinite: 1, 0 or infinity by whether |x| is 1, below or above it.
        if (ax == 1) return out = 1, true;
        return out = (ax < 1) == y_negative ? HUGE_VAL : 0.0, true;
    }
    // A negative x gives a negative result for an odd y; for a y that is no integer it is a
    // domain error, unless x is -0 or -infinity, whose powers have no sign to lose.
    if (bx & math_sign) {
        int kind = integer_kind(by);
        if (kind == 0 && ax != 0 && ax - ax == 0) return out = _math_domain(), true;
        negative = kind == 1;
    }
    if (ax == 0) {
        if (!y_negative) return out = negative ? -0.0 : 0.0, true;
        errno = EDOM;
        return out = negative ? -HUGE_VAL : HUGE_VAL, true;
    }
    if (ax - ax != 0) {
        double r = y_negative ? 0.0 : HUGE_VAL;
        return out = negative ? -r : r, true;
    }
    if (y >= 2 && y <= 64 && ax >= 0x1p-250 && ax <= 0x1p250) {
        int n = static_cast<int>(y);
        long double p;
        if (n == y && exact_power(ax, n, p))
            return out = _math_check(negative ? -p : p, negative), true;
    }
    return false;
}

double pow(double x, double y) {
    u64 bx = _math_bits(x), by = _math_bits(y);
    // The common case first: x positive and normal, 2^-60 <= |y| < 2^60, and y no integer
    // that exact_power might take (for 2 <= |y| < 128, some of the bits below the point are set).
    u32 hx = static_cast<u32>(bx >> 32), hy = static_cast<u32>(by >> 32);
    u32 ey = (hy >> 20) & 0x7ff, e = ey - (math_bias + 1);
    double ax = x;
    bool negative = false;
    if (!(hx - 0x00100000u < 0x7fe00000u && ey - (math_bias - 60) < 120 &&
          (e > 5 || static_cast<u32>(by) || (hy & (0x7ffffu >> e))))) [[unlikely]] {
        // Variables of its own, so that ax and negative need not live in memory.
        double eax, out;
        bool eneg;
        if (pow_edge(x, y, eax, eneg, out)) return out;
        ax = eax, negative = eneg;
    }
    return pow_positive(ax, y, negative);
}

// A float's power is the double one, rounded once more: exact results stay exact, and a
// result beyond float's range overflows or underflows with ERANGE.
float powf(float x, float y) {
    return _math_float(pow(x, y));
}
