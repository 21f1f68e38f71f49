// log2 and log1p, by fyl2x and fyl2xp1 as log does. log2 of a power of two is exact; log1p
// near 0 keeps its relative precision through fyl2xp1 of x itself.
#include "math/x87.h"

double log2(double x) {
    return _math_round(_math_log_scaled(x, 1));
}

float log2f(float x) {
    return _math_round_float(_math_log_scaled(x, 1));
}

long double log2l(long double x) {
    return _math_log_scaled(x, 1);
}

// log(1 + x): a domain error below -1, -HUGE_VAL with ERANGE at -1. Away from 0, 1 + x rounded
// to 64 bits costs no more than log's own rounding.
static inline long double log1p_of(long double x) {
    if (x != x) return x;
    if (x < -1) return _math_domain();
    if (x == -1) return _math_overflow(true);
    if (x > -0.29L && x < 0.29L) return _math_yl2xp1(x, _math_ln2);
    return _math_yl2x(1 + x, _math_ln2);
}

double log1p(double x) {
    return _math_round(log1p_of(x));
}

float log1pf(float x) {
    return _math_round_float(log1p_of(x));
}

long double log1pl(long double x) {
    return log1p_of(x);
}
