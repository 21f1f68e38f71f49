// acosh, asinh and atanh through log1p in 80 bits (fyl2xp1 near 0), from forms without
// cancellation: acosh x = log1p(t + sqrt(2t + t^2)) with t = x - 1, exact near 1; asinh x =
// log1p(x + x^2 / (1 + sqrt(1 + x^2))); atanh x = log1p(2x / (1 - x)) / 2. Beyond 2^34 the
// first two are log(2x).
#include "math/x87.h"

static inline long double log1p_ext(long double u) {
    if (u < 0.29L && u > -0.29L) return _math_yl2xp1(u, _math_ln2);
    return _math_yl2x(1 + u, _math_ln2);
}

static long double acosh_of(long double x) {
    if (x != x) return x;
    if (x < 1) return _math_domain();
    if (x > 0x1p34L) return x - x != 0 ? x : _math_yl2x(x, _math_ln2) + _math_ln2;
    long double t = x - 1;
    return log1p_ext(t + _math_sqrt(t * (t + 2)));
}

static long double asinh_of(long double x) {
    long double a = __builtin_fabsl(x), r;
    if (a != a || a - a != 0 || a < 0x1p-33L) return x;
    if (a > 0x1p34L) {
        r = _math_yl2x(a, _math_ln2) + _math_ln2;
    } else {
        long double s = a * a;
        r = log1p_ext(a + s / (1 + _math_sqrt(1 + s)));
    }
    return x < 0 ? -r : r;
}

// Beyond 1 a domain error, at 1 a pole (an infinity with ERANGE).
static long double atanh_of(long double x) {
    long double a = __builtin_fabsl(x);
    if (a != a || a < 0x1p-33L) return x;
    if (a > 1) return _math_domain();
    if (a == 1) return _math_overflow(x < 0);
    long double r = log1p_ext(2 * a / (1 - a)) / 2;
    return x < 0 ? -r : r;
}

double acosh(double x) {
    return _math_round(acosh_of(x));
}

float acoshf(float x) {
    return _math_round_float(acosh_of(x));
}

long double acoshl(long double x) {
    return acosh_of(x);
}

double asinh(double x) {
    return _math_round(asinh_of(x));
}

float asinhf(float x) {
    return _math_round_float(asinh_of(x));
}

long double asinhl(long double x) {
    return asinh_of(x);
}

double atanh(double x) {
    return _math_round(atanh_of(x));
}

float atanhf(float x) {
    return _math_round_float(atanh_of(x));
}

long double atanhl(long double x) {
    return atanh_of(x);
}
