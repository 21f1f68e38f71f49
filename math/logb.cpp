// ilogb, logb, scalbn and scalbln: the binary exponent of a number, taken out and put back.
// A subnormal's exponent is that of its leading bit.
#include <limits.h>

#include "math/x87.h"

// The exponent of a finite non-zero x, from the 80-bit format, where every double and float is
// normal.
static inline int exponent_of(long double x) {
    math_ext b = _math_ext_bits(x);
    int e = b.exp & 0x7fff;
    if (e == 0) return -16382 - __builtin_clzll(b.mant);
    return e - 16383;
}

// ilogb of 0, an infinity and a NaN is a domain error.
static inline int ilogb_of(long double x) {
    if (x == 0 || x - x != 0) [[unlikely]] {
        errno = EDOM;
        return x == 0 ? FP_ILOGB0 : x != x ? FP_ILOGBNAN : INT_MAX;
    }
    return exponent_of(x);
}

int ilogb(double x) {
    return ilogb_of(x);
}

int ilogbf(float x) {
    return ilogb_of(x);
}

int ilogbl(long double x) {
    return ilogb_of(x);
}

// logb of 0 is -HUGE_VAL with ERANGE, as log(0) is; of an infinity +infinity.
static inline long double logb_of(long double x) {
    if (x != x) return x;
    if (x == 0) return _math_overflow(true);
    if (x - x != 0) return HUGE_VAL;
    return exponent_of(x);
}

double logb(double x) {
    return _math_round(logb_of(x));
}

float logbf(float x) {
    return _math_round_float(logb_of(x));
}

long double logbl(long double x) {
    return logb_of(x);
}

double scalbn(double x, int n) {
    return ldexp(x, n);
}

float scalbnf(float x, int n) {
    return ldexpf(x, n);
}

long double scalbnl(long double x, int n) {
    return ldexpl(x, n);
}

// long and int are both 32 bits wide.
static_assert(sizeof(long) == sizeof(int));

double scalbln(double x, long n) {
    return ldexp(x, static_cast<int>(n));
}

float scalblnf(float x, long n) {
    return ldexpf(x, static_cast<int>(n));
}

long double scalblnl(long double x, long n) {
    return ldexpl(x, static_cast<int>(n));
}
