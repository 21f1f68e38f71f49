// atan, atan2, asin and acos, all through fpatan, which takes the whole plane, signed zeros and
// infinities included.
#include "math/x87.h"

double atan(double x) {
    return _math_round(_math_atan2(x, 1));
}

// An angle at or below half the smallest subnormal rounds to 0: unless it is exactly 0 (y zero,
// or x infinite), it underflows, as everywhere else.
double atan2(double y, double x) {
    long double a = _math_atan2(y, x);
    // Rounded by a store whose high word tells at once whether d may have lost a to zero.
    double d;
    u32 high[2];
    asm("fstl %0" : "=m"(d) : "t"(a));
    __builtin_memcpy(high, &d, sizeof d);
    if (!(high[1] & 0x7ff00000) && d == 0 && a != 0) [[unlikely]]
        return _math_underflow(a < 0);
    return d;
}

// sqrt(1 - x^2) from the exact 1 - x and 1 + x, so that the angle keeps its precision near 1.
static inline long double cosine_of(long double a) {
    return _math_sqrt((1 - a) * (1 + a));
}

// Beyond 1 in magnitude: a domain error, or the NaN itself.
#define ARC_DOMAIN(x)                                                                              \
    if (!(__builtin_fabsl(x) <= 1)) return (x) != (x) ? (x) : _math_domain()

double asin(double x) {
    ARC_DOMAIN(x);
    return _math_round(_math_atan2(x, cosine_of(x)));
}

double acos(double x) {
    ARC_DOMAIN(x);
    return _math_round(_math_atan2(cosine_of(x), x));
}

float atanf(float x) {
    return _math_round_float(_math_atan2(x, 1));
}

float atan2f(float y, float x) {
    return _math_float(_math_atan2(y, x));
}

float asinf(float x) {
    ARC_DOMAIN(x);
    return _math_round_float(_math_atan2(x, cosine_of(x)));
}

float acosf(float x) {
    ARC_DOMAIN(x);
    return _math_round_float(_math_atan2(cosine_of(x), x));
}

long double atanl(long double x) {
    return _math_atan2(x, 1);
}

long double atan2l(long double y, long double x) {
    long double a = _math_atan2(y, x);
    if (a == 0 && y != 0 && x - x == 0) [[unlikely]]
        return _math_underflow(__builtin_signbit(y));
    return a;
}

long double asinl(long double x) {
    ARC_DOMAIN(x);
    return _math_atan2(x, cosine_of(x));
}

long double acosl(long double x) {
    ARC_DOMAIN(x);
    return _math_atan2(cosine_of(x), x);
}
