// log and log10: fyl2x, or fyl2xp1 near 1, where x - 1 is exact and keeps the small result's
// relative precision.
#include "math/x87.h"

// The high word of x from 0.7109375 up to 1.2890625: there |x - 1| < 1 - sqrt(1/2), as fyl2xp1
// requires.
constexpr u32 near_one_low = 0x3fe6c000, near_one_size = 0x3ff4a000 - near_one_low;

// Zeros, subnormals, negative numbers, infinities and NaN.
[[gnu::noinline]] static double log_special(double x, long double factor) {
    if (x != x) return x;
    if (x < 0) return _math_domain();
    if (x == 0) return _math_overflow(true);
    return _math_round(_math_yl2x(x, factor));
}

// The common case is decided on the high word alone: a normal positive finite x.
static inline double log_scaled(double x, long double factor) {
    u32 hx = _math_high(x);
    if (hx - near_one_low < near_one_size)
        return _math_round(_math_yl2xp1(static_cast<long double>(x) - 1, factor));
    if (hx - 0x00100000u < 0x7fe00000u) return _math_round(_math_yl2x(x, factor));
    return log_special(x, factor);
}

double log(double x) {
    return log_scaled(x, _math_ln2);
}

double log10(double x) {
    return log_scaled(x, _math_lg2);
}
