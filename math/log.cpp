// log and log10: fyl2x, or fyl2xp1 near 1, where x - 1 is exact and keeps the small result's
// relative precision.
#include "math/x87.h"

static double log_scaled(double x, long double factor) {
    if (x != x) return x;
    if (x < 0) return _math_domain();
    if (x == 0) return _math_overflow(true);
    long double d = static_cast<long double>(x) - 1;
    if (d > -0.29L && d < 0.29L) return _math_round(_math_yl2xp1(d, factor));
    return _math_round(_math_yl2x(x, factor));
}

double log(double x) {
    return log_scaled(x, _math_ln2);
}

double log10(double x) {
    return log_scaled(x, _math_lg2);
}
