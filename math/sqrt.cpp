// sqrt: fsqrt under a precision control of 53 bits, so that the root is rounded once, correctly;
// rounding the 64-bit root again to double could land on the wrong side of a halfway point. The
// 64-bit root of a float rounds correctly to float (64 >= 2 * 24 + 2), and the long double root
// is fsqrt's own, correctly rounded.
#include "math/x87.h"

double sqrt(double x) {
    if (x < 0) return _math_domain();
    unsigned short cw, cw53;
    long double r = x;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw53 = static_cast<unsigned short>((cw & ~0x300) | 0x200);
    asm volatile("fldcw %1\n\tfsqrt\n\tfldcw %2" : "+t"(r) : "m"(cw53), "m"(cw));
    return _math_round(r);
}

float sqrtf(float x) {
    if (x < 0) return static_cast<float>(_math_domain());
    return _math_round_float(_math_sqrt(x));
}

long double sqrtl(long double x) {
    if (x < 0) return _math_domain();
    return _math_sqrt(x);
}
