// copysign, fdim, fmax and fmin: exact, by the signs and the order of the arguments.
#include "math/x87.h"

double copysign(double x, double y) {
    return __builtin_copysign(x, y);
}

float copysignf(float x, float y) {
    return __builtin_copysignf(x, y);
}

long double copysignl(long double x, long double y) {
    return __builtin_copysignl(x, y);
}

// The larger or smaller of two numbers; a NaN counts as missing, and +0 is taken as larger than
// -0, so that the result does not depend on the order of the arguments.
template <typename T> static inline T larger(T x, T y) {
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return __builtin_signbit(x) ? y : x;
    return x > y ? x : y;
}

template <typename T> static inline T smaller(T x, T y) {
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return __builtin_signbit(x) ? x : y;
    return x < y ? x : y;
}

double fmax(double x, double y) {
    return larger(x, y);
}

float fmaxf(float x, float y) {
    return larger(x, y);
}

long double fmaxl(long double x, long double y) {
    return larger(x, y);
}

double fmin(double x, double y) {
    return smaller(x, y);
}

float fminf(float x, float y) {
    return smaller(x, y);
}

long double fminl(long double x, long double y) {
    return smaller(x, y);
}

// x - y when x > y, +0 otherwise; the difference is rounded once, with ERANGE on overflow.
double fdim(double x, double y) {
    if (x != x || y != y) return x + y;
    if (!(x > y)) return 0.0;
    double d = _math_sub_double(x, y);
    if (d == HUGE_VAL && x - x == 0 && y - y == 0) return _math_overflow(false);
    return d;
}

// The difference of two floats rounded to 64 bits and then to float is the correctly rounded
// one: a second rounding is harmless from 2 * 24 + 1 bits on.
float fdimf(float x, float y) {
    if (x != x || y != y) return x + y;
    if (!(x > y)) return 0.0f;
    return _math_float(static_cast<long double>(x) - y);
}

long double fdiml(long double x, long double y) {
    if (x != x || y != y) return x + y;
    if (!(x > y)) return 0.0L;
    long double d = x - y;
    if (d - d != 0 && x - x == 0 && y - y == 0) return _math_overflow(false);
    return d;
}
