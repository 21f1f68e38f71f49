// sinf, cosf and tanf: the argument, a double, reduced as sin, cos and tan reduce it; the
// 80-bit result rounded to float.
#include "math/x87.h"

constexpr double pio4 = 0.78539816339744828; // just below pi/4

// sin x (cos x with q 1, by cos x = sin(x + pi/2)) for a double or float x.
static inline long double sin_of(double x, int q) {
    if (_math_abs(x) <= pio4) return q ? _math_cos_small(x) : _math_sin_small(x);
    long double r;
    int n = _math_reduce(x, r);
    return _math_sin_quadrant(r, n + q);
}

static inline long double tan_of(double x) {
    if (_math_abs(x) <= pio4) return _math_tan_small(x);
    long double r;
    int n = _math_reduce(x, r);
    return _math_tan_quadrant(r, n);
}

float sinf(float x) {
    long double special;
    if (_math_trig_special(x, special)) return _math_round_float(special);
    return _math_round_float(sin_of(x, 0));
}

float cosf(float x) {
    long double special;
    if (_math_trig_special(x, special)) return _math_round_float(special);
    return _math_round_float(sin_of(x, 1));
}

float tanf(float x) {
    long double special;
    if (_math_trig_special(x, special)) return _math_round_float(special);
    return _math_round_float(tan_of(x));
}
