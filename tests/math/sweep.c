/* Every maths function on random arguments from the whole range of doubles (any bit pattern:
   NaNs, infinities and subnormals included) and from around each domain edge, checked against
   what must hold whatever the value: errno is 0, EDOM or ERANGE; EDOM comes with a NaN (or with
   HUGE_VAL for pow of zero to a negative power) and a NaN from arguments that are not NaNs
   comes with EDOM; ERANGE comes with HUGE_VAL or a zero; a NaN argument gives a NaN; and each
   result lies in its function's range. The exact values are checked by values.c and exact.c.

   The functions of ISO C 1999 are swept the same way.

   sweep [COUNT [SEED]]: COUNT arguments per function and kind (4000 by default). */
#include <errno.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include "check.h"
#include "xorshift.h"

#define PI 0x1.921fb54442d18p+1
#define PI2 0x1.921fb54442d18p+0

static double from_bits(unsigned long hi, unsigned long lo) {
    double v;
    unsigned long w[2];
    w[0] = lo;
    w[1] = hi;
    memcpy(&v, w, sizeof v);
    return v;
}

static int is_nan(double v) {
    return v != v;
}

static int is_inf(double v) {
    return v == HUGE_VAL || v == -HUGE_VAL;
}

/* An argument: any bit pattern, or one of the edges moved by a few ulps, or a small integer
   (powers, fmod), or a value of moderate size. */
static double argument(void) {
    static const double edges[] = {0.0,
                                   1.0,
                                   -1.0,
                                   0x1p-1022,
                                   0x1p-1074,
                                   0x1.fffffffffffffp+1023,
                                   PI2,
                                   PI,
                                   709.782712893384,
                                   -745.1332191019411,
                                   0.5,
                                   2.0,
                                   1e22,
                                   0x1p63,
                                   0x1p1023};
    unsigned long k = xs_next() % 8, w = xs_next();
    double v;
    if (k < 3) return from_bits(xs_next(), xs_next());
    if (k < 6) {
        unsigned long hi, lo;
        v = edges[w % (sizeof edges / sizeof edges[0])];
        memcpy(&lo, &v, 4);
        memcpy(&hi, (char *)&v + 4, 4);
        lo += (xs_next() % 9) - 4;
        v = from_bits(hi, lo);
        return xs_next() & 1 ? -v : v;
    }
    if (k == 6) return (double)((long)(xs_next() % 129) - 64);
    return ((double)(long)xs_next() / 4294967296.0) * 100.0;
}

static long calls;
static const char *name;
static double x_arg, y_arg;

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

/* Names the function, its arguments (as bits) and the result. */
static void fail(const char *why, double r) {
    check_where(__FILE__, __LINE__, name);
    check_out(": ");
    check_out(why);
    check_out(", arguments");
    out_double(x_arg);
    out_double(y_arg);
    check_out(", result");
    out_double(r);
    check_out("\n");
}

/* The rules every result must keep, with its errno; pow_zero allows HUGE_VAL with EDOM. */
static void common(double r, int e, int nan_arg, int finite_args, int pow_zero) {
    ++calls;
    ++check_count;
    if (e != 0 && e != EDOM && e != ERANGE) fail("errno is none of 0, EDOM and ERANGE", r);
    if (e == EDOM && !is_nan(r) && !(pow_zero && is_inf(r))) fail("EDOM without a NaN", r);
    if (is_nan(r) && !nan_arg && e != EDOM) fail("a NaN without EDOM", r);
    if (nan_arg && !is_nan(r) && name[0] != 'p') fail("a NaN argument gave a number", r);
    if (e == ERANGE && !is_inf(r) && r != 0) fail("ERANGE on a finite non-zero result", r);
    if (finite_args && is_inf(r) && e == 0) fail("infinity from finite arguments without errno", r);
    if (nan_arg && e != 0) fail("errno set for a NaN argument", r);
}

static void within(double r, double lo, double hi) {
    if (!is_nan(r) && (r < lo || r > hi)) fail("outside its range", r);
}

#define ONE(f, lo, hi)                                                                             \
    do {                                                                                           \
        double r;                                                                                  \
        name = #f;                                                                                 \
        errno = 0;                                                                                 \
        r = f(x);                                                                                  \
        common(r, errno, is_nan(x), !is_inf(x) && !is_nan(x), 0);                                  \
        within(r, lo, hi);                                                                         \
    } while (0)

int main(int argc, char **argv) {
    long count = argc > 1 ? atol(argv[1]) : 4000, i;
    if (argc > 2) xs_seed((unsigned long)atol(argv[2]));
    for (i = 0; i < count; ++i) {
        double x = argument(), y = argument(), r, ip;
        int e, ex;
        x_arg = x;
        y_arg = y;
        ONE(sin, -1, 1);
        ONE(cos, -1, 1);
        ONE(tan, -HUGE_VAL, HUGE_VAL);
        ONE(asin, -PI2, PI2);
        ONE(acos, 0, PI);
        ONE(atan, -PI2, PI2);
        ONE(sinh, -HUGE_VAL, HUGE_VAL);
        ONE(cosh, 1, HUGE_VAL);
        ONE(tanh, -1, 1);
        ONE(exp, 0, HUGE_VAL);
        ONE(log, -HUGE_VAL, HUGE_VAL);
        ONE(log10, -HUGE_VAL, HUGE_VAL);
        ONE(sqrt, -0.0, HUGE_VAL);
        ONE(fabs, 0, HUGE_VAL);
        ONE(floor, -HUGE_VAL, HUGE_VAL);
        ONE(ceil, -HUGE_VAL, HUGE_VAL);
        if (!is_nan(x) && !is_inf(x) && (floor(x) > x || ceil(x) < x)) fail("floor/ceil", x);
        ONE(acosh, 0, HUGE_VAL);
        ONE(asinh, -HUGE_VAL, HUGE_VAL);
        ONE(atanh, -HUGE_VAL, HUGE_VAL);
        ONE(cbrt, -HUGE_VAL, HUGE_VAL);
        ONE(erf, -1, 1);
        ONE(erfc, 0, 2);
        ONE(exp2, 0, HUGE_VAL);
        ONE(expm1, -1, HUGE_VAL);
        ONE(lgamma, -HUGE_VAL, HUGE_VAL);
        ONE(log1p, -HUGE_VAL, HUGE_VAL);
        ONE(log2, -HUGE_VAL, HUGE_VAL);
        ONE(logb, -HUGE_VAL, HUGE_VAL);
        ONE(rint, -HUGE_VAL, HUGE_VAL);
        ONE(round, -HUGE_VAL, HUGE_VAL);
        ONE(trunc, -HUGE_VAL, HUGE_VAL);
        ONE(tgamma, -HUGE_VAL, HUGE_VAL);
        if (!is_nan(x) && !is_inf(x) &&
            (fabs(trunc(x)) > fabs(x) || fabs(round(x) - x) > 0.5 || fabs(rint(x) - x) > 0.5))
            fail("trunc/round/rint", x);

        name = "atan2";
        errno = 0;
        r = atan2(y, x);
        common(r, errno, is_nan(x) || is_nan(y), 1, 0);
        within(r, -PI, PI);

        name = "pow";
        errno = 0;
        r = pow(x, y);
        e = errno;
        /* pow(1, NaN) and pow(NaN, 0) are 1 */
        common(r, e, (is_nan(x) && y != 0) || (is_nan(y) && x != 1),
               !is_inf(x) && !is_nan(x) && !is_inf(y) && !is_nan(y), x == 0);

        name = "fmod";
        errno = 0;
        r = fmod(x, y);
        common(r, errno, is_nan(x) || is_nan(y), 1, 0);
        if (!is_nan(r) && !is_inf(y) && (fabs(r) >= fabs(y) || (r != 0 && (r < 0) != (x < 0))))
            fail("fmod's remainder", r);

        name = "frexp";
        errno = 0;
        r = frexp(x, &ex);
        common(r, errno, is_nan(x), 1, 0);
        if (!is_nan(x) && !is_inf(x) && x != 0 &&
            (fabs(r) < 0.5 || fabs(r) >= 1 || ldexp(r, ex) != x))
            fail("frexp's parts", r);

        name = "ldexp";
        errno = 0;
        ex = (int)(xs_next() % 4400) - 2200;
        r = ldexp(x, ex);
        common(r, errno, is_nan(x), !is_inf(x) && !is_nan(x), 0);

        name = "modf";
        errno = 0;
        r = modf(x, &ip);
        common(r, errno, is_nan(x), 1, 0);
        if (!is_nan(x) && !is_inf(x) && (ip + r != x || floor(fabs(ip)) != fabs(ip)))
            fail("modf's parts", r);
    }
    CHECK(calls == count * 38);
    return check_done();
}
