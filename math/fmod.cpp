// fmod: fprem's partial remainders are exact, and repeating it until it reports the reduction
// complete gives the exact remainder, with the sign of x.
#include "math/x87.h"

double fmod(double x, double y) {
    if (x != x || y != y) return x + y;
    if (y == 0 || x - x != 0) return _math_domain();
    long double r = x;
    unsigned short sw;
    do {
        asm("fprem\n\tfnstsw %1" : "+t"(r), "=a"(sw) : "u"(static_cast<long double>(y)));
    } while (sw & 0x400);
    return _math_round(r);
}
