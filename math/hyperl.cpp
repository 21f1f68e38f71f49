// sinhl, coshl and tanhl from the 80-bit e^|x|; a file apart from the double and float forms,
// whose programs need not carry its constants.
#include "math/x87.h"

// The largest long double is cosh 11357.2...
constexpr long double hyper_max_ext = 11357.2L;

long double sinhl(long double x) {
    long double ax = __builtin_fabsl(x);
    if (ax != ax || ax - ax != 0) return x;
    if (ax < 0x1p-33L) return x;
    if (ax > hyper_max_ext) return _math_overflow(x < 0);
    long double s;
    if (ax > 11000) {
        s = _math_exp_ext(ax, -1);
    } else {
        long double e = _math_expm1_ext(ax);
        s = (e + e / (e + 1)) / 2;
    }
    if (s - s != 0) return _math_overflow(x < 0);
    return x < 0 ? -s : s;
}

long double coshl(long double x) {
    long double ax = __builtin_fabsl(x);
    if (ax != ax || ax - ax != 0) return ax;
    if (ax > hyper_max_ext) return _math_overflow(false);
    long double c;
    if (ax > 11000) {
        c = _math_exp_ext(ax, -1);
    } else {
        long double e = _math_exp_ext(ax);
        c = (e + 1 / e) / 2;
    }
    if (c - c != 0) return _math_overflow(false);
    return c;
}

long double tanhl(long double x) {
    long double ax = __builtin_fabsl(x);
    if (ax != ax) return x;
    // 1 - tanh x is below 2^-66 from 24 on.
    if (ax > 24) return x < 0 ? -1.0L : 1.0L;
    if (ax < 0x1p-33L) return x;
    long double e = _math_expm1_ext(2 * ax);
    long double t = e / (e + 2);
    return x < 0 ? -t : t;
}
