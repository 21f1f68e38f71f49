// rint and nearbyint (the same, with no floating-point environment to tell them apart), lrint
// and llrint: frndint and fistp in the current rounding mode, exact. An integer result beyond
// the range of long or long long is a range error (ERANGE; a NaN: EDOM) and gives the most
// negative value, as the x87 does.
#include "math/x87.h"

double rint(double x) {
    return _math_round(_math_rint(x));
}

float rintf(float x) {
    return _math_round_float(_math_rint(x));
}

long double rintl(long double x) {
    return _math_rint(x);
}

double nearbyint(double x) {
    return _math_round(_math_rint(x));
}

float nearbyintf(float x) {
    return _math_round_float(_math_rint(x));
}

long double nearbyintl(long double x) {
    return _math_rint(x);
}

// The integer r (already integral) as a long, or the x87's most negative value with errno.
static inline long to_long(long double r) {
    if (!(r >= -0x1p31L && r < 0x1p31L)) [[unlikely]] {
        errno = r != r ? EDOM : ERANGE;
        return -0x7fffffffL - 1;
    }
    return _math_to_int(r);
}

static inline long long to_long_long(long double r) {
    if (!(r >= -0x1p63L && r < 0x1p63L)) [[unlikely]] {
        errno = r != r ? EDOM : ERANGE;
        return -0x7fffffffffffffffLL - 1;
    }
    long long n;
    asm("fistpll %0" : "=m"(n) : "t"(r) : "st");
    return n;
}

long lrint(double x) {
    return to_long(_math_rint(x));
}

long lrintf(float x) {
    return to_long(_math_rint(x));
}

long lrintl(long double x) {
    return to_long(_math_rint(x));
}

long long llrint(double x) {
    return to_long_long(_math_rint(x));
}

long long llrintf(float x) {
    return to_long_long(_math_rint(x));
}

long long llrintl(long double x) {
    return to_long_long(_math_rint(x));
}

// round, lround and llround: the nearest integer, halfway cases away from zero, from the
// integer part and the exact fraction; trunc: the integer part.
static inline long double round_half_away(long double x) {
    long double t = _math_round_integer(x, math_round_chop);
    if (__builtin_fabsl(x - t) >= 0.5L) t += __builtin_copysignl(1, x);
    return t;
}

double round(double x) {
    return _math_round(round_half_away(x));
}

float roundf(float x) {
    return _math_round_float(round_half_away(x));
}

long double roundl(long double x) {
    return round_half_away(x);
}

long lround(double x) {
    return to_long(round_half_away(x));
}

long lroundf(float x) {
    return to_long(round_half_away(x));
}

long lroundl(long double x) {
    return to_long(round_half_away(x));
}

long long llround(double x) {
    return to_long_long(round_half_away(x));
}

long long llroundf(float x) {
    return to_long_long(round_half_away(x));
}

long long llroundl(long double x) {
    return to_long_long(round_half_away(x));
}

double trunc(double x) {
    return _math_round(_math_round_integer(x, math_round_chop));
}

float truncf(float x) {
    return _math_round_float(_math_round_integer(x, math_round_chop));
}

long double truncl(long double x) {
    return _math_round_integer(x, math_round_chop);
}
