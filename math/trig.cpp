// sin, cos and tan: the argument reduced to |r| <= pi/4, where the x87 instructions are
// accurate, and the quadrant picks the function of r and its sign. The float and long double
// forms are in math/trigf.cpp and math/trigl.cpp, so that a program of doubles carries none of
// their constants.
#include "math/x87.h"

constexpr double pio4 = 0.78539816339744828; // just below pi/4

// sin(x + q pi/2) beyond the medium range: an infinity, a NaN or a reduction by the bits of
// 2/pi. Out of line, so that the common path keeps r in a register.
[[gnu::noinline]] static double sin_large(double x, int q) {
    if (x - x != 0) return x != x ? x : _math_domain();
    long double r;
    int n = _math_reduce_large(x, r);
    return _math_round(_math_sin_half_angle(r, n + q));
}

// sin(x + q pi/2). A NaN fails both comparisons.
static inline double sin_of(double x, int q) {
    double ax = _math_abs(x);
    if (ax <= pio4) return _math_round(_math_sin_half_angle(x, q));
    if (!(ax < math_reduce_medium)) [[unlikely]]
        return sin_large(x, q);
    long double r;
    int n = _math_reduce_medium(x, r);
    return _math_round(_math_sin_half_angle(r, n + q));
}

double sin(double x) {
    return sin_of(x, 0);
}

// cos x = sin(x + pi/2).
double cos(double x) {
    return sin_of(x, 1);
}

double tan(double x) {
    double ax = _math_abs(x);
    if (ax <= pio4) return _math_round(_math_tan_small(x));
    if (ax - ax != 0) return x != x ? x : _math_domain();
    long double r;
    if (_math_reduce(x, r) & 1) return _math_round(-1 / _math_tan_small(r));
    return _math_round(_math_tan_small(r));
}
