// sinh, cosh and tanh from e^|x| and e^|x| - 1 in 80 bits.
#include "math/x87.h"

// Beyond it sinh and cosh overflow, and e^x is still in the range of _math_exp.
constexpr double hyper_max = 711;

double sinh(double x) {
    double ax = _math_abs(x);
    bool negative = x < 0;
    if (!(ax < hyper_max)) return ax != ax || ax == HUGE_VAL ? x : _math_overflow(negative);
    // sinh x = x (1 + x^2/6 + ...) is x once x^2/6 is below 2^-66.
    if (ax < 0x1p-32) return x;
    long double e = _math_expm1(ax);
    long double s = (e + e / (e + 1)) / 2;
    return _math_check(negative ? -s : s, negative);
}

double cosh(double x) {
    double ax = _math_abs(x);
    if (!(ax < hyper_max)) return ax != ax ? ax : ax == HUGE_VAL ? ax : _math_overflow(false);
    long double e = _math_exp(ax);
    return _math_check((e + 1 / e) / 2, false);
}

double tanh(double x) {
    double ax = _math_abs(x);
    if (ax != ax) return x;
    // 1 - tanh x is below 2^-56 from 20 on.
    if (ax > 20) return x < 0 ? -1.0 : 1.0;
    if (ax < 0x1p-32) return x;
    long double e = _math_expm1(2 * ax);
    long double t = e / (e + 2);
    return _math_round(x < 0 ? -t : t);
}

// The float forms: the double result rounded once more, which keeps it within an ulp of float.
float sinhf(float x) {
    return _math_float(sinh(x));
}

float coshf(float x) {
    return _math_float(cosh(x));
}

float tanhf(float x) {
    return _math_round_float(tanh(x));
}
