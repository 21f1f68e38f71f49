/* Code in which the compilers put library calls of their own for the maths written: the sine
   and cosine of one argument become sincos, a float rounded from a double function of a float
   becomes the function's float form, powers become cbrt and exp2. emitted.py builds it with
   each optimisation, links it with velt and runs it; this program checks the values against
   the plain functions, called where the compiler cannot see them (exactly, or to within a few
   ulps when -ffast-math lets the compiler use its own instructions). Plain C90. */
#include <math.h>
#include <string.h>

#include "check.h"

typedef double (*fn)(double);
static fn volatile sin_ = sin, cos_ = cos, sqrt_ = sqrt, floor_ = floor, ceil_ = ceil, exp_ = exp,
                   log_ = log, atan_ = atan, tan_ = tan, asin_ = asin, acos_ = acos, sinh_ = sinh,
                   cosh_ = cosh, tanh_ = tanh, log10_ = log10;
static double (*volatile pow_)(double, double) = pow;
static double (*volatile fmod_)(double, double) = fmod;

#ifdef __FAST_MATH__
#define TOLERANCE 4e-15
#else
#define TOLERANCE 0
#endif

static void close_to(const char *what, int line, double got, double want, double tolerance) {
    ++check_count;
    if (got == want || fabs(got - want) <= tolerance * fabs(want)) return;
    check_where(__FILE__, line, what);
    check_out(": wrong value\n");
}
#define NEAR(what, got, want) close_to(what, __LINE__, got, want, TOLERANCE)
/* Against a double computed for a float argument: within float's own rounding. */
#define NEAR_F(what, got, want) close_to(what, __LINE__, got, want, 1.2e-7)

static volatile double in[] = {0.5, -1.25, 3.0, 1e6, 0.001, 7.75};

/* One argument, sine and cosine: sincos at -O1 and above with gcc. */
static void sine_and_cosine(double x, double *s, double *c) {
    *s = sin(x);
    *c = cos(x);
}

static float f_sum(float x) {
    return (float)sqrt(x) + (float)floor(x) + (float)ceil(x);
}

static float f_sine_cosine(float x) {
    return (float)sin(x) * (float)cos(x);
}

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof in / sizeof in[0]; ++i) {
        double x = in[i], ax = fabs(x), s, c;
        float fx = (float)ax, f;
        sine_and_cosine(x, &s, &c);
        NEAR("sin of sincos", s, sin_(x));
        NEAR("cos of sincos", c, cos_(x));
        f = f_sum(fx);
        NEAR_F("sqrtf floorf ceilf", f, (float)sqrt_(fx) + (float)floor_(fx) + (float)ceil_(fx));
        NEAR_F("sinf cosf", f_sine_cosine(fx), (float)sin_(fx) * (float)cos_(fx));
        NEAR_F("expf logf", (float)exp(fx) + (float)log(fx), (float)exp_(fx) + (float)log_(fx));
        NEAR_F("atanf tanf", (float)atan(fx) + (float)tan(fx), (float)atan_(fx) + (float)tan_(fx));
        if (ax <= 1) {
            NEAR_F("asinf acosf", (float)asin(fx) + (float)acos(fx),
                   (float)asin_(fx) + (float)acos_(fx));
        }
        if (ax < 50) {
            NEAR_F("sinhf coshf tanhf", (float)sinh(fx) + (float)cosh(fx) + (float)tanh(fx),
                   (float)sinh_(fx) + (float)cosh_(fx) + (float)tanh_(fx));
        }
        NEAR_F("log10f fmodf", (float)log10(fx) + (float)fmod(fx, 0.75f),
               (float)log10_(fx) + (float)fmod_(fx, 0.75f));
        NEAR("cbrt", pow(ax, 1.0 / 3), pow_(ax, 1.0 / 3));
        NEAR("exp2", pow(2.0, x), pow_(2.0, x));
    }
    return check_done();
}
