// sincos and its float and long double forms: what gcc calls for the sine and cosine of one
// argument. One reduction serves both; each result is the one sin and cos give. A file of its
// own, since the name is no ISO C one: a program may define a sincos of its own beside sin.
#include "math/x87.h"

// sin and cos of r + q pi/2, |r| <= pi/4.
static inline void sincos_quadrant(long double r, int q, long double &s, long double &c) {
    long double a, b;
    _math_sincos_small(r, a, b);
    switch (q & 3) {
    case 0:
        s = a, c = b;
        break;
    case 1:
        s = b, c = -a;
        break;
    case 2:
        s = -a, c = -b;
        break;
    default:
        s = -b, c = a;
        break;
    }
}

constexpr double pio4 = 0.78539816339744828;

// Both results of an infinite or NaN x: a NaN, with EDOM for an infinity.
static inline bool sincos_special(long double x, long double &s, long double &c) {
    if (!_math_trig_special(x, s)) return false;
    c = s;
    return true;
}

static inline void sincos_of(double x, long double &s, long double &c) {
    if (sincos_special(x, s, c)) return;
    if (_math_abs(x) <= pio4) return _math_sincos_small(x, s, c);
    long double r;
    int q = _math_reduce(x, r);
    sincos_quadrant(r, q, s, c);
}

extern "C" {
void sincos(double x, double *sp, double *cp) {
    long double s, c;
    sincos_of(x, s, c);
    *sp = _math_round(s);
    *cp = _math_round(c);
}

void sincosf(float x, float *sp, float *cp) {
    long double s, c;
    sincos_of(x, s, c);
    *sp = _math_round_float(s);
    *cp = _math_round_float(c);
}

void sincosl(long double x, long double *sp, long double *cp) {
    long double s, c;
    if (sincos_special(x, s, c)) {
    } else if (__builtin_fabsl(x) <= pio4) {
        _math_sincos_small(x, s, c);
    } else {
        long double r;
        int q = _math_reduce_ext(x, r);
        sincos_quadrant(r, q, s, c);
    }
    *sp = s;
    *cp = c;
}
}
