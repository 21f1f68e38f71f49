/* The float and long double forms against the double ones, on random arguments from the whole
   range and around the edges: for a float argument, the float result lies within an ulp of
   float from the double result (and equals it rounded when the double one is exact in float);
   for a double argument the long double result, rounded to double, within an ulp of double.
   NaN, infinities, zeros and errno agree, except where only the narrower range overflows or
   underflows (ERANGE then, with an infinity or a zero of the right sign).

   forms [COUNT [SEED]]: COUNT arguments per function (3000 by default). */
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"
#include "xorshift.h"

static double from_bits(unsigned long hi, unsigned long lo) {
    double v;
    unsigned long w[2];
    w[0] = lo;
    w[1] = hi;
    memcpy(&v, w, sizeof v);
    return v;
}

/* A double: any bit pattern, a small integer or half-integer, or a value of moderate size. */
static double argument(void) {
    unsigned long k = xs_next() % 6;
    if (k < 2) return from_bits(xs_next(), xs_next());
    if (k == 2) return (double)((long)(xs_next() % 257) - 128) / 2;
    if (k == 3) return ((double)(long)xs_next() / 4294967296.0) * 4;
    return ((double)(long)xs_next() / 4294967296.0) * 200;
}

static const char *name;
static double arg_x, arg_y;

static void out_double(double v) {
    unsigned char b[8];
    static const char hex[] = "0123456789abcdef";
    char s[20];
    int i;
    memcpy(b, &v, 8);
    s[0] = ' ';
    s[1] = '0';
    s[2] = 'x';
    for (i = 0; i < 8; ++i) {
        s[3 + 2 * i] = hex[b[7 - i] >> 4];
        s[4 + 2 * i] = hex[b[7 - i] & 15];
    }
    s[19] = 0;
    check_out(s);
}

static double got_, want_;

static void fail(const char *why) {
    check_where(__FILE__, __LINE__, name);
    check_out(": ");
    check_out(why);
    check_out(", arguments");
    out_double(arg_x);
    out_double(arg_y);
    check_out(", got");
    out_double(got_);
    check_out(", expected");
    out_double(want_);
    check_out("\n");
}

/* The ulp of double or float at v (v finite). */
static double ulp(double v, int bits, double min_sub) {
    int e;
    if (v == 0) return min_sub;
    frexp(v, &e);
    v = ldexp(1, e - bits);
    return v < min_sub ? min_sub : v;
}

/* got (with errno eg) against want (errno ew), in a format of the given bits, largest finite
   value and smallest subnormal. wider: got is a long double result rounded to double, which
   may lie beyond the range where the double one overflowed or underflowed. */
static void agree(double got, int eg, double want, int ew, int bits, double max, double min_sub,
                  int wider) {
    ++check_count;
    got_ = got;
    want_ = want;
    if (wider && ew == ERANGE && (fabs(want) == HUGE_VAL || want == 0) &&
        (fabs(got) == HUGE_VAL || fabs(got) < 0x1p-1000) && (got < 0) == (want < 0))
        return;
    if (want != want || got != got) {
        if ((want != want) != (got != got) || eg != ew) fail("NaN or its errno differs");
        return;
    }
    if (fabs(want) > max) {
        /* Beyond the narrower range: an infinity of the sign, ERANGE unless it is exact. */
        if (fabs(got) != HUGE_VAL || (got < 0) != (want < 0) ||
            (eg != ERANGE && !(fabs(want) == HUGE_VAL && eg == ew)))
            fail("overflow beyond the narrow range");
        return;
    }
    if (fabs(got - want) > ulp(want, bits, min_sub)) {
        if (got == 0 && fabs(want) < min_sub && eg == ERANGE) return;
        fail("more than an ulp from the wider result");
        return;
    }
    if (eg != ew && !(eg == ERANGE && (got == 0 || fabs(got) < min_sub * 0x1p24)) &&
        !(ew == ERANGE && fabs(want) < DBL_MIN))
        fail("errno differs");
}

#define ONE(F)                                                                                     \
    do {                                                                                           \
        float fx = (float)x;                                                                       \
        double d, n;                                                                               \
        int ed, en;                                                                                \
        name = #F "f";                                                                             \
        errno = 0;                                                                                 \
        d = F(fx);                                                                                 \
        ed = errno;                                                                                \
        errno = 0;                                                                                 \
        n = F##f(fx);                                                                              \
        en = errno;                                                                                \
        agree(n, en, d, ed, 24, FLT_MAX, 0x1p-149, 0);                                             \
        name = #F "l";                                                                             \
        errno = 0;                                                                                 \
        d = F(x);                                                                                  \
        ed = errno;                                                                                \
        errno = 0;                                                                                 \
        n = (double)F##l(x);                                                                       \
        en = errno;                                                                                \
        agree(n, en, d, ed, 53, DBL_MAX, 0x1p-1074, 1);                                            \
    } while (0)

#define TWO(F)                                                                                     \
    do {                                                                                           \
        float fx = (float)x, fy = (float)y;                                                        \
        double d, n;                                                                               \
        int ed, en;                                                                                \
        name = #F "f";                                                                             \
        errno = 0;                                                                                 \
        d = F(fx, fy);                                                                             \
        ed = errno;                                                                                \
        errno = 0;                                                                                 \
        n = F##f(fx, fy);                                                                          \
        en = errno;                                                                                \
        agree(n, en, d, ed, 24, FLT_MAX, 0x1p-149, 0);                                             \
        name = #F "l";                                                                             \
        errno = 0;                                                                                 \
        d = F(x, y);                                                                               \
        ed = errno;                                                                                \
        errno = 0;                                                                                 \
        n = (double)F##l(x, y);                                                                    \
        en = errno;                                                                                \
        agree(n, en, d, ed, 53, DBL_MAX, 0x1p-1074, 1);                                            \
    } while (0)

int main(int argc, char **argv) {
    long count = argc > 1 ? atol(argv[1]) : 3000, i;
    if (argc > 2) xs_seed((unsigned long)atol(argv[2]));
    for (i = 0; i < count; ++i) {
        double x = argument(), y = argument();
        arg_x = x;
        arg_y = y;
        ONE(sin);
        ONE(cos);
        ONE(tan);
        ONE(asin);
        ONE(acos);
        ONE(atan);
        ONE(sinh);
        ONE(cosh);
        ONE(tanh);
        ONE(exp);
        ONE(log);
        ONE(log10);
        ONE(sqrt);
        ONE(ceil);
        ONE(floor);
        ONE(fabs);
        ONE(acosh);
        ONE(asinh);
        ONE(atanh);
        ONE(cbrt);
        ONE(erf);
        ONE(erfc);
        ONE(exp2);
        ONE(expm1);
        ONE(lgamma);
        ONE(log1p);
        ONE(log2);
        ONE(logb);
        ONE(nearbyint);
        ONE(rint);
        ONE(round);
        ONE(tgamma);
        ONE(trunc);
        TWO(atan2);
        TWO(fmod);
        TWO(pow);
        TWO(copysign);
        TWO(fdim);
        TWO(fmax);
        TWO(fmin);
        TWO(hypot);
        TWO(remainder);
    }
    return check_done();
}
