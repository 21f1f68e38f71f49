// cbrt: 2^(log2 |x| / 3) from fyl2x and f2xm1, then one step of Newton's method in 80 bits,
// which takes the relative error from about 2^-55 to that of the 80-bit arithmetic. A cube of a
// double or float gives back its root exactly.
#include "math/x87.h"

static long double cbrt_of(long double x) {
    if (x == 0 || x != x || x - x != 0) return x;
    long double a = __builtin_fabsl(x);
    long double t = _math_yl2x(a, 1) / 3;
    long double n = _math_rint(t);
    long double y = _math_scale(_math_exp2_small(t - n), n);
    y -= (y - a / (y * y)) / 3;
    return x < 0 ? -y : y;
}

double cbrt(double x) {
    return _math_round(cbrt_of(x));
}

float cbrtf(float x) {
    return _math_round_float(cbrt_of(x));
}

long double cbrtl(long double x) {
    return cbrt_of(x);
}
