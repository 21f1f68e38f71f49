// nextafter and nexttoward: the neighbour of x towards y, by a step of the bit pattern. Stepping
// off the largest finite number overflows and stepping down to 0 underflows, with ERANGE; a
// subnormal result is returned without it, as everywhere.
#include "math/x87.h"

// The neighbour of a finite x away from 0 (up) or towards it, for double and float by their
// bits (one more, one less), for long double by its mantissa and exponent, whose leading bit is
// explicit.
static inline double neighbour(double x, bool away) {
    u64 b = _math_bits(x);
    return _math_double(away ? b + 1 : b - 1);
}

static inline float neighbour(float x, bool away) {
    u32 b = __builtin_bit_cast(u32, x);
    return __builtin_bit_cast(float, away ? b + 1 : b - 1);
}

static inline long double neighbour(long double x, bool away) {
    math_ext b = _math_ext_bits(x);
    int e = b.exp & 0x7fff;
    constexpr u64 top = 1ULL << 63;
    if (away) {
        if (++b.mant == 0) {
            b.mant = top;
            ++b.exp;
        } else if (e == 0 && b.mant == top) {
            ++b.exp; // the largest subnormal becomes the smallest normal number
        }
    } else if (e != 0 && b.mant == top) {
        --b.exp;
        b.mant = e == 1 ? top - 1 : ~0ULL;
    } else {
        --b.mant;
    }
    return _math_ext(b.mant, b.exp);
}

template <typename T, typename Y> static inline T next(T x, Y y) {
    if (x != x || y != y) return static_cast<T>(x + y);
    if (x == y) return static_cast<T>(y);
    // From 0 the smallest subnormal with the sign of y: the neighbour of +0 has the bit pattern 1.
    if (x == 0) return y > 0 ? neighbour(T(0), true) : -neighbour(T(0), true);
    T r = neighbour(x, (y > x) == (x > 0));
    if (r - r != 0) return static_cast<T>(_math_overflow(x < 0));
    if (r == 0) return static_cast<T>(_math_underflow(x < 0));
    return r;
}

double nextafter(double x, double y) {
    return next(x, y);
}

float nextafterf(float x, float y) {
    return next(x, y);
}

long double nextafterl(long double x, long double y) {
    return next(x, y);
}

double nexttoward(double x, long double y) {
    return next(x, y);
}

float nexttowardf(float x, long double y) {
    return next(x, y);
}

long double nexttowardl(long double x, long double y) {
    return next(x, y);
}
