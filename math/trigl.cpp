// sinl, cosl and tanl: the 80-bit argument reduced by multiples of pi/2 (math/reduce_ext.cpp),
// then as sin, cos and tan.
#include "math/x87.h"

constexpr double pio4 = 0.78539816339744828; // just below pi/4

static inline long double sin_of_ext(long double x, int q) {
    if (__builtin_fabsl(x) <= pio4) return q ? _math_cos_small(x) : _math_sin_small(x);
    long double r;
    int n = _math_reduce_ext(x, r);
    return _math_sin_quadrant(r, n + q);
}

long double sinl(long double x) {
    long double special;
    if (_math_trig_special(x, special)) return special;
    return sin_of_ext(x, 0);
}

long double cosl(long double x) {
    long double special;
    if (_math_trig_special(x, special)) return special;
    return sin_of_ext(x, 1);
}

long double tanl(long double x) {
    long double special;
    if (_math_trig_special(x, special)) return special;
    if (__builtin_fabsl(x) <= pio4) return _math_tan_small(x);
    long double r;
    int n = _math_reduce_ext(x, r);
    return _math_tan_quadrant(r, n);
}
