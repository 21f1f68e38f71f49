// lgamma and tgamma in 80 bits.
//
// lgamma: near its zeros at 1 and 2 from the Taylor series of lgamma(2 + z), |z| <= 1/2, with z
// exact (x - 2, or x - 1 and then minus log x, or x with log(x (x + 1)) taken off); up to 10 by
// stepping down to [3/2, 5/2) and adding the log of the exact product; from 10 on the Stirling
// series. A negative x reflects: lgamma x = log(pi / |sin(pi x)|) - lgamma(1 - x), except near
// the zeros below -2, where a Taylor series around each zero keeps the relative precision.
//
// tgamma: e^lgamma(2 + z) near 2, where lgamma is small enough for its rounding to cost nothing
// in the power, times (or divided by) the product of the steps from there to x, each step
// exact; a negative x reflects: tgamma x = pi / (sin(pi x) tgamma(1 - x)).
#include "math/x87.h"

static inline long double log_ext(long double x) {
    return _math_yl2x(x, _math_ln2);
}

static inline long double log1p_ext(long double u) {
    return _math_yl2xp1(u, _math_ln2);
}

// lgamma(2 + z), |z| <= 1/2.
static long double lgamma_near_2(long double z) {
    const long double *c = _math_lgamma2_poly;
    long double s = c[39];
    for (int k = 38; k >= 0; --k) s = s * z + c[k];
    return s * z;
}

// lgamma x for x >= 10.
static long double stirling(long double x) {
    long double r = 1 / x, r2 = r * r, s = _math_stirling[9];
    for (int k = 8; k >= 0; --k) s = s * r2 + _math_stirling[k];
    return ((x - 0.5L) * log_ext(x) - x) + (_math_log_root_2pi + s * r);
}

// lgamma x for a finite x > 0.
static long double lgamma_positive(long double x) {
    if (x < 0.5L) {
        if (x < 0x1p-70L) return -log_ext(x);
        return lgamma_near_2(x) - (log_ext(x) + log1p_ext(x));
    }
    if (x < 1.5L) return lgamma_near_2(x - 1) - log1p_ext(x - 1);
    if (x < 2.5L) return lgamma_near_2(x - 2);
    if (x < 10) {
        long double p = 1, y = x;
        while (y >= 2.5L) {
            y -= 1;
            p *= y;
        }
        return lgamma_near_2(y - 2) + log_ext(p);
    }
    return stirling(x);
}

// |sin(pi x)| for a finite x that is no integer: x reduced exactly to [0, 1/2] first.
static long double sin_pi(long double x) {
    long double a = __builtin_fabsl(x);
    a -= 2 * _math_round_integer(a / 2, math_round_down); // [0, 2)
    if (a > 1) a -= 1;                                    // |sin| has period 1
    if (a > 0.5L) a = 1 - a;
    if (a > 0.25L) return _math_cos_small((0.5L - a) * _math_pi);
    return _math_sin_small(a * _math_pi);
}

static inline bool is_integer(long double x) {
    return _math_rint(x) == x;
}

// Near a zero of lgamma below -2 its value is a difference of two nearly equal numbers; there
// the Taylor series around the zero (math/tables.h), in x - x0 with x0 in two parts: true, with
// the value in r.
static bool near_zero(long double x, long double &r) {
    long double n = _math_round_integer(-x, math_round_down);
    if (!(n >= 2 && n <= 15)) return false;
    const math_lgamma_zero *z = &_math_lgamma_zeros[2 * (_math_to_int(n) - 2)];
    for (int i = 0; i < 2; ++i, ++z) {
        long double d = (x - z->x0) - z->x0_lo;
        if (!(__builtin_fabsl(d) < z->radius)) continue;
        long double p = z->c[12];
        for (int k = 11; k >= 0; --k) p = p * d + z->c[k];
        r = d * (z->c1 + d * p);
        return true;
    }
    return false;
}

// A pole (0 or a negative integer) is a range error with +infinity.
static long double lgamma_of(long double x) {
    if (x != x) return x;
    if (x - x != 0) return HUGE_VAL;
    if (x > 0) return lgamma_positive(x);
    if (is_integer(x)) return _math_overflow(false);
    if (x > -0x1p-70L) return -log_ext(-x);
    long double r;
    if (x < -2 && near_zero(x, r)) return r;
    return log_ext(_math_pi / sin_pi(x)) - lgamma_positive(1 - x);
}

double lgamma(double x) {
    return _math_result(lgamma_of(x), false);
}

float lgammaf(float x) {
    return _math_float(lgamma_of(x));
}

long double lgammal(long double x) {
    long double r = lgamma_of(x);
    if (__builtin_isinf(r) && x - x == 0 && !(x <= 0 && is_integer(x)))
        return _math_overflow(false);
    return r;
}

// tgamma x for 0 < x <= 1756: e^lgamma(2 + z), z = x - 2 - k in [-1/2, 1/2] and so lgamma(2 + z)
// below 0.3 (its rounding costs nothing in the power), divided by x (x + 1) or x below 3/2, or
// times the steps x - k .. x - 1, each exact, their product carried in two parts (to 2^-128 a
// step) and scaled down by 2^-8000 whenever it grows large.
static long double tgamma_positive(long double x) {
    if (x < 0x1p-70L) return 1 / x;
    long double k = _math_rint(x - 2);
    if (k < 0) {
        long double g = _math_exp_ext(lgamma_near_2(k == -1 ? x - 1 : x));
        return k == -1 ? g / x : g / (x * (x + 1));
    }
    long double g = _math_exp_ext(lgamma_near_2((x - 2) - k));
    long double hi = 1, lo = 0;
    int scale = 0;
    for (long double j = k; j > 0; j -= 1) {
        long double f = x - j;
        math_pair p = _math_two_prod(hi, f);
        lo = lo * f + p.lo;
        hi = p.hi;
        if (hi > 0x1p8000L) {
            hi = _math_scale(hi, -8000);
            lo = _math_scale(lo, -8000);
            scale += 8000;
        }
    }
    return _math_scale(g * hi + g * lo, scale);
}

// 0 and -0 are poles (infinities of their sign, ERANGE); a negative integer and -infinity are
// domain errors. Below -1800 every result is smaller than the smallest long double.
static long double tgamma_of(long double x, long double high) {
    if (x != x) return x;
    if (x == 0) return _math_overflow(__builtin_signbit(x));
    if (x - x != 0) return x > 0 ? x : static_cast<long double>(_math_domain());
    if (x > 0) return x > high ? _math_overflow(false) : tgamma_positive(x);
    if (is_integer(x)) return _math_domain();
    bool negative = !is_integer(_math_round_integer(x, math_round_down) / 2);
    if (x < -1800) return _math_underflow(negative);
    long double r = _math_pi / (sin_pi(x) * tgamma_positive(1 - x));
    if (r == 0) return _math_underflow(negative);
    return negative ? -r : r;
}

double tgamma(double x) {
    long double r = tgamma_of(x, 172);
    return _math_result(r, r < 0);
}

float tgammaf(float x) {
    return _math_float(tgamma_of(x, 172));
}

long double tgammal(long double x) {
    long double r = tgamma_of(x, 1756);
    if (__builtin_isinf(r) && x - x == 0 && x != 0) return _math_overflow(false);
    if (r == 0 && x == x && x - x == 0) return _math_underflow(r < 0);
    return r;
}
