// sinh, cosh and tanh from e^|x| and e^|x| - 1 in 80 bits.
#include "math/x87.h"

// Beyond it sinh and cosh overflow, and e^x is still in the range of _math_exp.
constexpr double hyper_max = 711;

// sinh x of a double or float x, in 80 bits, HUGE_VAL with ERANGE beyond the double range.
static long double sinh_of(double x) {
    double ax = _math_abs(x);
    bool negative = x < 0;
    if (!(ax < hyper_max)) return ax != ax || ax == HUGE_VAL ? x : _math_overflow(negative);
    // sinh x = x (1 + x^2/6 + ...) is x once x^2/6 is below 2^-66.
    if (ax < 0x1p-32) return x;
    long double e = _math_expm1(ax);
    long double s = (e + e / (e + 1)) / 2;
    return negative ? -s : s;
}

static long double cosh_of(double x) {
    double ax = _math_abs(x);
    if (!(ax < hyper_max)) return ax != ax ? ax : ax == HUGE_VAL ? ax : _math_overflow(false);
    long double e = _math_exp(ax);
    return (e + 1 / e) / 2;
}

static long double tanh_of(double x) {
    double ax = _math_abs(x);
    if (ax != ax) return x;
    // 1 - tanh x is below 2^-56 from 20 on.
    if (ax > 20) return x < 0 ? -1.0 : 1.0;
    if (ax < 0x1p-32) return x;
    long double e = _math_expm1(2 * ax);
    long double t = e / (e + 2);
    return x < 0 ? -t : t;
}

double sinh(double x) {
    return _math_check(sinh_of(x), x < 0);
}

double cosh(double x) {
    return _math_check(cosh_of(x), false);
}

double tanh(double x) {
    return _math_round(tanh_of(x));
}

float sinhf(float x) {
    return _math_float(sinh_of(x));
}

float coshf(float x) {
    return _math_float(cosh_of(x));
}

float tanhf(float x) {
    return _math_round_float(tanh_of(x));
}

// The long double forms from the 80-bit e^|x|, and e^|x| - 1 for the small |x| of sinh and
// tanh.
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
