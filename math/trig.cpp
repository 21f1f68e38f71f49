// sin, cos and tan: the argument reduced to |r| <= pi/4, where the x87 instructions are
// accurate, and the quadrant picks the function of r and its sign. The float and long double
// forms are in math/trigf.cpp and math/trigl.cpp, so that a program of doubles carries none of
// their constants.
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
