// exp2 and expm1. 2^x = 2^n 2^f with n the nearest integer and f = x - n exact, |f| <= 1/2:
// exact for an integer x, and rounded once, into the subnormals too. e^x - 1 near 0 is f2xm1 of
// x log2 e, which keeps a small result's relative precision.
#include "math/x87.h"

static inline long double exp2_of(long double x) {
    long double n = _math_rint(x);
    return _math_scale(_math_exp2_small(x - n), n);
}

// Below -1075 (-150 for float) every result is under half the smallest subnormal.
double exp2(double x) {
    if (x != x) return x;
    if (x >= 1024) return x == HUGE_VAL ? x : _math_overflow(false);
    if (x < -1080) return x == -HUGE_VAL ? 0.0 : _math_underflow(false);
    return _math_check(exp2_of(x), false);
}

float exp2f(float x) {
    if (x != x) return x;
    if (x >= 1024) return x == HUGE_VAL ? x : static_cast<float>(_math_overflow(false));
    if (x < -1080) return x == -HUGE_VAL ? 0.0f : static_cast<float>(_math_underflow(false));
    return _math_float(exp2_of(x));
}

long double exp2l(long double x) {
    if (x != x) return x;
    if (x >= 16384) return x == HUGE_VAL ? x : _math_overflow(false);
    if (x < -16500) return x == -HUGE_VAL ? 0.0L : _math_underflow(false);
    long double r = exp2_of(x);
    if (r == 0) return _math_underflow(false);
    return r;
}

// e^x - 1 is -1 once e^x is below half an ulp of 1, and overflows with e^x.
static inline long double expm1_special(long double x, long double high, bool &done) {
    done = true;
    if (x != x) return x;
    if (x > high) return x == HUGE_VAL ? x : _math_overflow(false);
    if (x < -50) return -1;
    // x + x^2/2 is x once x^2 is below 2^-65 x.
    if (__builtin_fabsl(x) < 0x1p-66L) return x;
    done = false;
    return 0;
}

double expm1(double x) {
    bool done;
    long double r = expm1_special(x, 709.8, done);
    if (done) return _math_round(r);
    return _math_check(_math_expm1(x), false);
}

float expm1f(float x) {
    bool done;
    long double r = expm1_special(x, 709.8, done);
    if (done) return _math_round_float(r);
    return _math_float(_math_expm1(x));
}

long double expm1l(long double x) {
    bool done;
    long double r = expm1_special(x, 11357, done);
    if (done) return r;
    r = _math_expm1_ext(x);
    if (r - r != 0) return _math_overflow(false);
    return r;
}
