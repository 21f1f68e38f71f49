// The maths functions' own helpers: the x87 instructions they use, access to the bits of a
// double, exact sums and products in the 80-bit format, and the tables. Every function computes
// in the 80-bit format (the precision control stays at its Linux default, 64 bits) and rounds
// once, at the end, to double.
#pragma once

#include <errno.h>
#include <math.h>

using u32 = unsigned int;
using u64 = unsigned long long;
using i64 = long long;

static_assert(sizeof(double) == 8 && sizeof(long double) == 12);

static inline u64 _math_bits(double x) {
    return __builtin_bit_cast(u64, x);
}
static inline double _math_double(u64 b) {
    return __builtin_bit_cast(double, b);
}
static inline u32 _math_high(double x) {
    return static_cast<u32>(_math_bits(x) >> 32);
}

// The fields of an 80-bit value: the 64-bit mantissa (its leading bit explicit) and the sign
// and biased exponent.
struct math_ext {
    u64 mant;
    unsigned short exp;
    unsigned short pad;
};
static_assert(sizeof(math_ext) == sizeof(long double));
static inline math_ext _math_ext_bits(long double x) {
    return __builtin_bit_cast(math_ext, x);
}
static inline long double _math_ext(u64 mant, unsigned short exp) {
    return __builtin_bit_cast(long double, math_ext{mant, exp, 0});
}

// The biased exponent field and the bits below it.
constexpr u64 math_sign = 1ULL << 63;
constexpr u64 math_exp_mask = 0x7ffULL << 52;
constexpr u64 math_frac_mask = (1ULL << 52) - 1;
constexpr int math_bias = 1023;

static inline int _math_exponent(u64 b) {
    return static_cast<int>((b >> 52) & 0x7ff);
}
static inline bool _math_is_nan(u64 b) {
    return (b & ~math_sign) > math_exp_mask;
}

// fabs without a call.
static inline double _math_abs(double x) {
    return __builtin_fabs(x);
}

// Rounds to double by a store: the compiler may otherwise hand the 80-bit value back in st(0)
// unrounded.
static inline double _math_round(long double x) {
    double d;
    asm("fstpl %0" : "=m"(d) : "t"(x) : "st");
    return d;
}

static inline float _math_round_float(long double x) {
    float f;
    asm("fstps %0" : "=m"(f) : "t"(x) : "st");
    return f;
}

// Nearest integer, ties to even, in the x87 rounding mode that the maths functions assume.
static inline long double _math_rint(long double x) {
    asm("frndint" : "+t"(x));
    return x;
}

// frndint under the rounding mode rc (the control word's bits 10 and 11): exact, since the
// 80-bit format holds every integer part. Infinities, NaN and zeros come back as they are.
constexpr unsigned short math_round_down = 0x400, math_round_up = 0x800, math_round_chop = 0xc00;
static inline long double _math_round_integer(long double r, unsigned short rc) {
    unsigned short cw, mode;
    asm volatile("fnstcw %0" : "=m"(cw));
    mode = static_cast<unsigned short>((cw & ~0xc00) | rc);
    asm volatile("fldcw %1\n\tfrndint\n\tfldcw %2" : "+t"(r) : "m"(mode), "m"(cw));
    return r;
}

// a - b rounded once to double: under a precision control of 53 bits, since 64-bit rounding
// and then a second one to double may land on the wrong side of a halfway point.
static inline double _math_sub_double(double a, double b) {
    unsigned short cw, cw53;
    long double r = a;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw53 = static_cast<unsigned short>((cw & ~0x300) | 0x200);
    asm volatile("fldcw %2\n\tfsubl %1\n\tfldcw %3" : "+t"(r) : "m"(b), "m"(cw53), "m"(cw));
    return _math_round(r);
}

static inline int _math_to_int(long double x) {
    int n;
    asm("fistpl %0" : "=m"(n) : "t"(x) : "st");
    return n;
}

// x * 2^trunc(n), exact whenever the result is in the 80-bit range.
static inline long double _math_scale(long double x, long double n) {
    asm("fscale" : "+t"(x) : "u"(n));
    return x;
}

// 2^f for |f| <= 1/2, to within an ulp of the 80-bit format.
static inline long double _math_exp2_small(long double f) {
    asm("f2xm1" : "+t"(f));
    return f + 1;
}

// y * log2(x), for x > 0.
static inline long double _math_yl2x(long double x, long double y) {
    long double r;
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

// y * log2(1 + x), for |x| < 1 - sqrt(1/2).
static inline long double _math_yl2xp1(long double x, long double y) {
    long double r;
    asm("fyl2xp1" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

// The angle of (x, y): atan(y / x) in the quadrant of the point, over the whole plane.
static inline long double _math_atan2(long double y, long double x) {
    long double r;
    asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

static inline long double _math_sqrt(long double x) {
    asm("fsqrt" : "+t"(x));
    return x;
}

// sin, cos and tan, accurate only for |x| <= pi/4 (plus a little): beyond it the instructions
// reduce the argument with a 66-bit pi.
static inline long double _math_sin_small(long double x) {
    asm("fsin" : "+t"(x));
    return x;
}

static inline long double _math_cos_small(long double x) {
    asm("fcos" : "+t"(x));
    return x;
}

// Both at once, for sincos.
static inline void _math_sincos_small(long double x, long double &s, long double &c) {
    asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
}

static inline long double _math_tan_small(long double x) {
    long double one, t;
    asm("fptan" : "=t"(one), "=u"(t) : "0"(x));
    (void)one;
    return t;
}

// sin(r + q pi/2) and tan(r + q pi/2) for a reduced r, |r| <= pi/4, in 80 bits.
static inline long double _math_sin_quadrant(long double r, int q) {
    switch (q & 3) {
    case 0:
        return _math_sin_small(r);
    case 1:
        return _math_cos_small(r);
    case 2:
        return -_math_sin_small(r);
    default:
        return -_math_cos_small(r);
    }
}

static inline long double _math_tan_quadrant(long double r, int q) {
    return q & 1 ? -1 / _math_tan_small(r) : _math_tan_small(r);
}

// Exact sums and products: hi + lo is the exact result, hi its rounding to 64 bits.
struct math_pair {
    long double hi;
    long double lo;
};

static inline math_pair _math_two_sum(long double a, long double b) {
    long double s = a + b;
    long double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Requires |a| >= |b| or a == 0.
static inline math_pair _math_fast_two_sum(long double a, long double b) {
    long double s = a + b;
    return {s, b - (s - a)};
}

// Splits a into a 32-bit head and a tail of at most 32 bits.
static inline math_pair _math_split(long double a) {
    long double p = a * 0x1.00000001p32L;
    long double h = p - (p - a);
    return {h, a - h};
}

// The 32-bit head of a double by its bits, and the 21-bit tail.
static inline math_pair _math_split_double(double a) {
    double h = _math_double(_math_bits(a) & ~((1ULL << 21) - 1));
    return {h, static_cast<long double>(a) - h};
}

static inline math_pair _math_two_prod(long double a, long double b) {
    long double p = a * b;
    math_pair x = _math_split(a), y = _math_split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// errno and the values ISO C asks for.
double _math_domain();                 // EDOM, a NaN
double _math_range(double r);          // ERANGE, r
double _math_overflow(bool negative);  // ERANGE, HUGE_VAL with the sign
double _math_underflow(bool negative); // ERANGE, zero with the sign

// An infinity or a NaN for the trigonometric functions: true, with r the NaN and, for an
// infinity, EDOM.
static inline bool _math_trig_special(long double x, long double &r) {
    if (x - x == 0) return false;
    r = x != x ? x : static_cast<long double>(_math_domain());
    return true;
}

// The rounded r, with ERANGE when it is 0 or infinite (r is never a NaN here, nor 0 or an
// infinity already).
// The exponent field of d, rounded from r by one store (a bit_cast of the stored double would
// make the compiler store it once more).
static inline u32 _math_round_top(long double r, double &d) {
    u32 w[2];
    asm("fstpl %0" : "=m"(d) : "t"(r) : "st");
    __builtin_memcpy(w, &d, sizeof d);
    return w[1] & 0x7ff00000;
}

static inline double _math_check(long double r, bool negative) {
    double d;
    u32 top = _math_round_top(r, d);
    // One comparison for the usual case, a normal d.
    if (top - 0x00100000u >= 0x7fe00000u) [[unlikely]] {
        if (top) return _math_overflow(negative);
        if (d == 0) return _math_underflow(negative);
    }
    return d;
}

// The same for any r: a NaN, an infinity or a zero comes back as it is, without ERANGE.
double _math_check_edge(long double r, bool negative); // math/error.cpp
static inline double _math_result(long double r, bool negative) {
    long double keep = r;
    double d;
    u32 top = _math_round_top(keep, d);
    if (top - 0x00100000u >= 0x7fe00000u && (top || d == 0)) [[unlikely]]
        return _math_check_edge(r, negative);
    return d;
}

// The float form of a result computed for double (or in 80 bits): rounded once more, which keeps
// it within an ulp of float, with ERANGE when a finite non-zero value leaves float's range. A
// NaN, an infinity or a zero comes back as it was, with whatever errno the computation set.
static inline float _math_float(long double r) {
    float f = _math_round_float(r);
    u32 b = __builtin_bit_cast(u32, f) & 0x7fffffff;
    if ((b == 0x7f800000 || b == 0) && r == r && r - r == 0 && r != 0) [[unlikely]]
        return static_cast<float>(b ? _math_overflow(r < 0) : _math_underflow(r < 0));
    return f;
}

// The logarithm of x to the base whose log2 is 1 / factor: fyl2x, or fyl2xp1 near 1, where
// x - 1 is exact (for x in [1/2, 2], in any format) and keeps a small result's relative
// precision.
static inline long double _math_log_scaled(long double x, long double factor) {
    if (x != x) return x;
    if (x < 0) return _math_domain();
    if (x == 0) return _math_overflow(true);
    long double d = x - 1;
    if (d > -0.29L && d < 0.29L) return _math_yl2xp1(d, factor);
    return _math_yl2x(x, factor);
}

// e^x as an 80-bit value, for |x| <= 746 (up to where the reduction stays exact).
long double _math_exp(double x);
// e^x - 1, accurate near 0 too, for |x| <= 746.
long double _math_expm1(double x);
// e^x 2^k for an 80-bit x, |x| <= 11400.
long double _math_exp_ext(long double x, int k = 0);
// e^x - 1 for an 80-bit x, -11400 <= x <= 11400.
long double _math_expm1_ext(long double x);

int _math_reduce_large(double x, long double &r);
// The reduction of an 80-bit argument (math/reduce.cpp): the same result for any long double.
int _math_reduce_ext(long double x, long double &r);

// The tables and constants.
struct math_log_entry {
    double invc;
    double t_lo;
    long double t_hi;
};
#include "math/tables.h"

// x reduced by the nearest multiple of pi/2: x = n pi/2 + r, |r| <= pi/4 (a little more at the
// boundary); returns n mod 4 and stores r to within an ulp of the 80-bit format. Below 2^20 pi/2
// three parts of pi/2 suffice: n pi/2_1 and n pi/2_2 are exact (44 bits times at most 20 bits),
// so is x - n pi/2_1, and what is left rounds with a relative error of 2^-64. Larger arguments
// take the bits of 2/pi (math/reduce.cpp).
static inline int _math_reduce(double x, long double &r) {
    if (_math_abs(x) >= 0x1p20 * 1.5707963267948966) [[unlikely]]
        return _math_reduce_large(x, r);
    long double k = _math_rint(x * 0xa2f9836e4e44152ap-64L);
    long double t = (x - k * _math_pio2_1) - k * _math_pio2_2;
    r = t - k * _math_pio2_3;
    return _math_to_int(k) & 3;
}

// log2 |x| of a positive finite double in two parts, to some 2^-80 of its value (pow, powl):
// log2 |x| = k + log2(1/c) + log2(1 + r): |x| = 2^k m with m in [0x1.69p-1, 0x1.69p0), c from a
// table of 128 intervals of m, and r = m c - 1 exact, |r| < 2^-7.9. The interval around 1 has
// c = 1, so that r = m - 1 there and log2 near 1 keeps its relative precision.
constexpr u64 math_log_offset = 0x3fe6900000000000ULL;

[[gnu::always_inline]] static inline math_pair _math_log2_pair(double ax) {
    u64 ix = _math_bits(ax);
    int k = 0;
    if (ix < (1ULL << 52)) {
        ax *= 0x1p54;
        ix = _math_bits(ax);
        k = -54;
    }
    u64 tmp = ix - math_log_offset;
    int e = static_cast<int>(static_cast<i64>(tmp) >> 52);
    k += e;
    const math_log_entry &t = _math_log2_table[(tmp >> 45) & 127];
    // m = ax 2^-e by fscale: a double assembled from two integer words would wait for both
    // stores to reach the cache before it could be loaded.
    long double m = _math_scale(ax, -e);
    long double r = m * t.invc - 1;

    // r log2(e) exactly: each 32-bit half of r times the 32-bit part of log2(e).
    math_pair rs = _math_split(r);
    long double p_hi = rs.hi * _math_log2e_32, p_lo = rs.lo * _math_log2e_32;
    // The tail's terms are below 2^-31 of the result: evaluated by pairs (Estrin), they need
    // not wait on one another, and their rounding stays far below the result's.
    const double *c = _math_log2_poly_tail;
    long double r2 = r * r, r4 = r2 * r2;
    long double q = ((c[1] * r + c[0]) + (c[3] * r + c[2]) * r2) +
                    ((c[5] * r + c[4]) + (c[7] * r + c[6]) * r2) * r4;
    q = ((q * r + _math_log2_poly[1]) * r + _math_log2_poly[0]) * r2;

    math_pair a = _math_fast_two_sum(k, t.t_hi);
    math_pair b = _math_two_sum(a.hi, p_hi);
    long double lo = b.lo + a.lo + t.t_lo + p_lo + r * _math_log2e_rest + q;
    return _math_fast_two_sum(b.hi, lo);
}
