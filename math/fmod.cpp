// fmod: fprem's partial remainders are exact, and repeating it until it reports the reduction
// complete gives the exact remainder, with the sign of x. The float and long double forms are
// the same remainder, exact in every format.
#include "math/x87.h"

static long double remainder_of(long double x, long double y) {
    unsigned short sw;
    do {
        asm("fprem\n\tfnstsw %1" : "+t"(x), "=a"(sw) : "u"(y));
    } while (sw & 0x400);
    return x;
}

// NaN, a zero divisor and an infinite x: true, with the result in r.
static inline bool fmod_special(long double x, long double y, long double &r) {
    if (x != x || y != y) {
        r = x + y;
        return true;
    }
    if (y == 0 || x - x != 0) {
        r = _math_domain();
        return true;
    }
    return false;
}

double fmod(double x, double y) {
    if (x != x || y != y) return x + y;
    if (y == 0 || x - x != 0) return _math_domain();
    return _math_round(remainder_of(x, y));
}

float fmodf(float x, float y) {
    long double r;
    if (fmod_special(x, y, r)) return _math_round_float(r);
    return _math_round_float(remainder_of(x, y));
}

long double fmodl(long double x, long double y) {
    long double r;
    if (fmod_special(x, y, r)) return r;
    return remainder_of(x, y);
}
