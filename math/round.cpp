// floor, ceil and modf: exact, by clearing the fraction bits of the pattern.
#include "math/x87.h"

// The bits of x below the binary point, for 1 <= |x| < 2^52; 0 when x is integral already
// (|x| >= 2^52, infinities and NaN) and all but the sign for |x| < 1.
static inline u64 fraction_mask(u64 b) {
    int e = _math_exponent(b) - math_bias;
    if (e >= 52) return 0;
    if (e < 0) return ~math_sign;
    return math_frac_mask >> e;
}

// floor rounds a negative non-integer away from zero and a positive one towards it; ceil the
// other way round.
static double round_to_integer(double x, bool away_if_negative) {
    u64 b = _math_bits(x);
    u64 m = fraction_mask(b);
    if ((b & m) == 0) return x;
    bool away = ((b & math_sign) != 0) == away_if_negative;
    if (m == ~math_sign) return away ? (b & math_sign ? -1.0 : 1.0) : _math_double(b & math_sign);
    if (away) b += m + 1;
    return _math_double(b & ~m);
}

double floor(double x) { return round_to_integer(x, true); }

double ceil(double x) { return round_to_integer(x, false); }

double modf(double x, double *ip) {
    u64 b = _math_bits(x);
    u64 m = fraction_mask(b);
    if (_math_is_nan(b)) return *ip = x;
    u64 whole = b & ~m;
    *ip = _math_double(whole);
    if ((b & m) == 0) return _math_double(b & math_sign);
    return x - *ip;
}
