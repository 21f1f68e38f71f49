// sin, cos and tan: the argument reduced to |r| <= pi/4, where the x87 instructions are
// accurate, and the quadrant picks the function of r and its sign. The float forms compute the
// same 80-bit value and round it to float; the long double forms reduce the 80-bit argument.
#include "math/x87.h"

constexpr double pio4 = 0.78539816339744828; // just below pi/4

static inline bool small(double ax) {
    return ax <= pio4;
}

// sin(r + q pi/2).
static double sin_quadrant(long double r, int q) {
    switch (q & 3) {
    case 0:
        return _math_round(_math_sin_small(r));
    case 1:
        return _math_round(_math_cos_small(r));
    case 2:
        return _math_round(-_math_sin_small(r));
    default:
        return _math_round(-_math_cos_small(r));
    }
}

double sin(double x) {
    double ax = _math_abs(x);
    if (small(ax)) return _math_round(_math_sin_small(x));
    if (ax - ax != 0) return x != x ? x : _math_domain();
    long double r;
    int q = _math_reduce(x, r);
    return sin_quadrant(r, q);
}

// cos x = sin(x + pi/2).
double cos(double x) {
    double ax = _math_abs(x);
    if (small(ax)) return _math_round(_math_cos_small(x));
    if (ax - ax != 0) return x != x ? x : _math_domain();
    long double r;
    int q = _math_reduce(x, r);
    return sin_quadrant(r, q + 1);
}

double tan(double x) {
    double ax = _math_abs(x);
    if (small(ax)) return _math_round(_math_tan_small(x));
    if (ax - ax != 0) return x != x ? x : _math_domain();
    long double r;
    if (_math_reduce(x, r) & 1) return _math_round(-1 / _math_tan_small(r));
    return _math_round(_math_tan_small(r));
}

// sin(r + q pi/2) in 80 bits, for the float and long double forms.
static inline long double sin_quadrant_ext(long double r, int q) {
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

// tan(r + q pi/2).
static inline long double tan_quadrant(long double r, int q) {
    return q & 1 ? -1 / _math_tan_small(r) : _math_tan_small(r);
}

// sin x (cos x with q 1, by cos x = sin(x + pi/2)) for a double or float x.
static inline long double sin_of(double x, int q) {
    if (_math_abs(x) <= pio4) return q ? _math_cos_small(x) : _math_sin_small(x);
    long double r;
    int n = _math_reduce(x, r);
    return sin_quadrant_ext(r, n + q);
}

static inline long double tan_of(double x) {
    if (_math_abs(x) <= pio4) return _math_tan_small(x);
    long double r;
    int n = _math_reduce(x, r);
    return tan_quadrant(r, n);
}

static inline long double sin_of_ext(long double x, int q) {
    if (__builtin_fabsl(x) <= pio4) return q ? _math_cos_small(x) : _math_sin_small(x);
    long double r;
    int n = _math_reduce_ext(x, r);
    return sin_quadrant_ext(r, n + q);
}

// An infinite argument is a domain error, a NaN gives itself.
#define TRIG_SPECIAL(x)                                                                            \
    if ((x) - (x) != 0) return (x) != (x) ? (x) : _math_domain()

float sinf(float x) {
    TRIG_SPECIAL(x);
    return _math_round_float(sin_of(x, 0));
}

float cosf(float x) {
    TRIG_SPECIAL(x);
    return _math_round_float(sin_of(x, 1));
}

float tanf(float x) {
    TRIG_SPECIAL(x);
    return _math_round_float(tan_of(x));
}

long double sinl(long double x) {
    TRIG_SPECIAL(x);
    return sin_of_ext(x, 0);
}

long double cosl(long double x) {
    TRIG_SPECIAL(x);
    return sin_of_ext(x, 1);
}

long double tanl(long double x) {
    TRIG_SPECIAL(x);
    if (__builtin_fabsl(x) <= pio4) return _math_tan_small(x);
    long double r;
    int n = _math_reduce_ext(x, r);
    return tan_quadrant(r, n);
}
