/* The maths of ISO C 1999: special values of every new double function (signed zeros,
   infinities, NaN, the edges of each domain, subnormals), each with the errno it must leave;
   exact results; the float and long double forms against the double ones; the classification
   macros. */
#include <errno.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <string.h>

#include "check.h"
#include "xorshift.h"

#define INF HUGE_VAL
#define NAN_ (__builtin_nan(""))
#define DMAX 0x1.fffffffffffffp+1023
#define DMIN 0x1p-1022
#define SUB 0x1p-1074

static int same(double a, double b) {
    if (a != a || b != b) return a != a && b != b;
    return memcmp(&a, &b, sizeof a) == 0;
}

static void out_double(double v) {
    unsigned char b[8];
    static const char hex[] = "0123456789abcdef";
    char s[19];
    int i;
    memcpy(b, &v, 8);
    s[0] = '0';
    s[1] = 'x';
    for (i = 0; i < 8; ++i) {
        s[2 + 2 * i] = hex[b[7 - i] >> 4];
        s[3 + 2 * i] = hex[b[7 - i] & 15];
    }
    s[18] = 0;
    check_out(s);
}

static void expect(const char *name, int line, double x, double got, int err, double want,
                   int want_err) {
    ++check_count;
    if (same(got, want) && err == want_err) return;
    check_where(__FILE__, line, name);
    check_out("(");
    out_double(x);
    check_out("): got ");
    out_double(got);
    check_out(" errno ");
    check_out_num(err);
    check_out(", expected ");
    out_double(want);
    check_out(" errno ");
    check_out_num(want_err);
    check_out("\n");
}

typedef double (*fn1)(double);
typedef double (*fn2)(double, double);
struct case1 {
    const char *name;
    fn1 f;
    double x, want;
    int err, line;
};
struct case2 {
    const char *name;
    fn2 f;
    double x, y, want;
    int err, line;
};
#define C1(f, x, want, err)                                                                        \
    { #f, f, x, want, err, __LINE__ }
#define C2(f, x, y, want, err)                                                                     \
    { #f, f, x, y, want, err, __LINE__ }

static double scalbn_3(double x) {
    return scalbn(x, 3);
}
static double scalbln_big(double x) {
    return scalbln(x, -2000L);
}
static double fma_1(double x, double y) {
    return fma(x, y, 1);
}
static double nexttoward_up(double x) {
    return nexttoward(x, HUGE_VALL);
}

static const struct case1 one[] = {
    C1(acosh, 1, 0, 0),
    C1(acosh, 0.5, NAN_, EDOM),
    C1(acosh, -INF, NAN_, EDOM),
    C1(acosh, INF, INF, 0),
    C1(acosh, NAN_, NAN_, 0),
    C1(acosh, DMAX, 0x1.633ce8fb9f87ep+9, 0),
    C1(acosh, 0x1.0000000000001p0, 0x1.6a09e667f3bccp-26, 0),

    C1(asinh, 0, 0, 0),
    C1(asinh, -0.0, -0.0, 0),
    C1(asinh, INF, INF, 0),
    C1(asinh, -INF, -INF, 0),
    C1(asinh, NAN_, NAN_, 0),
    C1(asinh, -SUB, -SUB, 0),
    C1(asinh, -DMAX, -0x1.633ce8fb9f87ep+9, 0),
    C1(asinh, 1, 0x1.c34366179d427p-1, 0),

    C1(atanh, 0, 0, 0),
    C1(atanh, -0.0, -0.0, 0),
    C1(atanh, 1, INF, ERANGE),
    C1(atanh, -1, -INF, ERANGE),
    C1(atanh, 0x1.0000000000001p0, NAN_, EDOM),
    C1(atanh, -INF, NAN_, EDOM),
    C1(atanh, NAN_, NAN_, 0),
    C1(atanh, SUB, SUB, 0),
    C1(atanh, 0.5, 0x1.193ea7aad030bp-1, 0),

    C1(erf, 0, 0, 0),
    C1(erf, -0.0, -0.0, 0),
    C1(erf, INF, 1, 0),
    C1(erf, -INF, -1, 0),
    C1(erf, NAN_, NAN_, 0),
    C1(erf, SUB, 0x0.0000000000001p-1022, 0),
    C1(erf, 6, 1, 0),
    C1(erf, 1, 0x1.af767a741088bp-1, 0),
    C1(erf, -0.5, -0x1.0a7ef5c18edd2p-1, 0),

    C1(erfc, 0, 1, 0),
    C1(erfc, -0.0, 1, 0),
    C1(erfc, INF, 0, 0),
    C1(erfc, -INF, 2, 0),
    C1(erfc, NAN_, NAN_, 0),
    C1(erfc, 1, 0x1.4226162fbddd5p-3, 0),
    C1(erfc, -6, 2, 0),
    C1(erfc, 26, 0x1.284bfe1cdea24p-981, 0),
    C1(erfc, 27, 0x0.0000000019e0fp-1022, 0),
    C1(erfc, 27.5, 0, ERANGE),

    C1(cbrt, 0, 0, 0),
    C1(cbrt, -0.0, -0.0, 0),
    C1(cbrt, INF, INF, 0),
    C1(cbrt, -INF, -INF, 0),
    C1(cbrt, NAN_, NAN_, 0),
    C1(cbrt, 27, 3, 0),
    C1(cbrt, -0.125, -0.5, 0),
    C1(cbrt, SUB, 0x1p-358, 0),
    C1(cbrt, DMAX, 0x1.428a2f98d728bp+341, 0),

    C1(lgamma, 1, 0, 0),
    C1(lgamma, 2, 0, 0),
    C1(lgamma, 0, INF, ERANGE),
    C1(lgamma, -0.0, INF, ERANGE),
    C1(lgamma, -3, INF, ERANGE),
    C1(lgamma, INF, INF, 0),
    C1(lgamma, -INF, INF, 0),
    C1(lgamma, NAN_, NAN_, 0),
    C1(lgamma, 0.5, 0x1.250d048e7a1bdp-1, 0),
    C1(lgamma, -0.5, 0x1.43f89a3f0edd6p+0, 0),
    C1(lgamma, 1e300, 0x1.017f38e7a1ab5p+1006, 0),
    C1(lgamma, DMAX, INF, ERANGE),
    C1(lgamma, SUB, 0x1.74385446d71c3p+9, 0),

    C1(tgamma, 1, 1, 0),
    C1(tgamma, 5, 24, 0),
    C1(tgamma, 0, INF, ERANGE),
    C1(tgamma, -0.0, -INF, ERANGE),
    C1(tgamma, -1, NAN_, EDOM),
    C1(tgamma, -INF, NAN_, EDOM),
    C1(tgamma, INF, INF, 0),
    C1(tgamma, NAN_, NAN_, 0),
    C1(tgamma, 0.5, 0x1.c5bf891b4ef6bp+0, 0),
    C1(tgamma, -0.5, -0x1.c5bf891b4ef6bp+1, 0),
    C1(tgamma, 171.5, 0x1.0e1863dcad789p+1023, 0),
    C1(tgamma, 172, INF, ERANGE),
    C1(tgamma, -170.5, -0x1.7d2374dfcda7ap-1022, 0),
    C1(tgamma, -190.5, -0.0, ERANGE),
    C1(tgamma, SUB, INF, ERANGE),

    C1(exp2, 0, 1, 0),
    C1(exp2, -0.0, 1, 0),
    C1(exp2, INF, INF, 0),
    C1(exp2, -INF, 0, 0),
    C1(exp2, NAN_, NAN_, 0),
    C1(exp2, 10, 1024, 0),
    C1(exp2, -1074, SUB, 0),
    C1(exp2, -1075, 0, ERANGE),
    C1(exp2, 1023, 0x1p1023, 0),
    C1(exp2, 1024, INF, ERANGE),
    C1(exp2, -1022.5, 0x1.6a09e667f3bccp-1023, 0),
    C1(exp2, 0.5, 0x1.6a09e667f3bcdp+0, 0),

    C1(expm1, 0, 0, 0),
    C1(expm1, -0.0, -0.0, 0),
    C1(expm1, INF, INF, 0),
    C1(expm1, -INF, -1, 0),
    C1(expm1, NAN_, NAN_, 0),
    C1(expm1, SUB, SUB, 0),
    C1(expm1, 1e-10, 0x1.b7cdfd9dda4e3p-34, 0),
    C1(expm1, -40, -1, 0),
    C1(expm1, 710, INF, ERANGE),
    C1(expm1, 1, 0x1.b7e151628aed3p+0, 0),

    C1(log2, 1, 0, 0),
    C1(log2, 0, -INF, ERANGE),
    C1(log2, -0.0, -INF, ERANGE),
    C1(log2, -1, NAN_, EDOM),
    C1(log2, -INF, NAN_, EDOM),
    C1(log2, INF, INF, 0),
    C1(log2, NAN_, NAN_, 0),
    C1(log2, SUB, -1074, 0),
    C1(log2, 0x1p1023, 1023, 0),
    C1(log2, 10, 0x1.a934f0979a371p+1, 0),

    C1(log1p, 0, 0, 0),
    C1(log1p, -0.0, -0.0, 0),
    C1(log1p, -1, -INF, ERANGE),
    C1(log1p, -2, NAN_, EDOM),
    C1(log1p, -INF, NAN_, EDOM),
    C1(log1p, INF, INF, 0),
    C1(log1p, NAN_, NAN_, 0),
    C1(log1p, SUB, SUB, 0),
    C1(log1p, DMAX, 0x1.62e42fefa39efp+9, 0),
    C1(log1p, 1e-10, 0x1.b7cdfd9d1d693p-34, 0),

    C1(logb, 0, -INF, ERANGE),
    C1(logb, -0.0, -INF, ERANGE),
    C1(logb, INF, INF, 0),
    C1(logb, -INF, INF, 0),
    C1(logb, NAN_, NAN_, 0),
    C1(logb, SUB, -1074, 0),
    C1(logb, 0x1.8p-1070, -1070, 0),
    C1(logb, -DMAX, 1023, 0),
    C1(logb, 1, 0, 0),

    C1(rint, 2.5, 2, 0),
    C1(rint, -2.5, -2, 0),
    C1(rint, 3.5, 4, 0),
    C1(rint, -0.5, -0.0, 0),
    C1(rint, 0.5000000000000001, 1, 0),
    C1(rint, -0.0, -0.0, 0),
    C1(rint, INF, INF, 0),
    C1(rint, NAN_, NAN_, 0),
    C1(rint, 0x1.fffffffffffffp+51, 0x1p52, 0),
    C1(nearbyint, -1.5, -2, 0),
    C1(nearbyint, SUB, 0, 0),
    C1(nearbyint, -DMAX, -DMAX, 0),

    C1(round, 2.5, 3, 0),
    C1(round, -2.5, -3, 0),
    C1(round, 0.5, 1, 0),
    C1(round, -0.5, -1, 0),
    C1(round, 0.49999999999999994, 0, 0),
    C1(round, -0.49999999999999994, -0.0, 0),
    C1(round, -0.0, -0.0, 0),
    C1(round, INF, INF, 0),
    C1(round, -INF, -INF, 0),
    C1(round, NAN_, NAN_, 0),
    C1(round, 0x1.fffffffffffffp+51, 0x1p52, 0),
    C1(round, 4503599627370497.0, 4503599627370497.0, 0),
    C1(round, -SUB, -0.0, 0),

    C1(trunc, 2.7, 2, 0),
    C1(trunc, -2.7, -2, 0),
    C1(trunc, -0.2, -0.0, 0),
    C1(trunc, INF, INF, 0),
    C1(trunc, NAN_, NAN_, 0),
    C1(trunc, -DMAX, -DMAX, 0),
    C1(trunc, 0x1.fffffffffffffp+51, 0x1.ffffffffffffep+51, 0),

    C1(scalbn_3, 1, 8, 0),
    C1(scalbn_3, DMAX, INF, ERANGE),
    C1(scalbn_3, SUB, 8 * SUB, 0),
    C1(scalbn_3, -0.0, -0.0, 0),
    C1(scalbln_big, 1, 0, ERANGE),
    C1(scalbln_big, -DMAX, -0x1.fffffffffffffp-977, 0),

    C1(nexttoward_up, 1, 0x1.0000000000001p0, 0),
    C1(nexttoward_up, DMAX, INF, ERANGE),
    C1(nexttoward_up, -SUB, -0.0, ERANGE),
    C1(nexttoward_up, -0.0, SUB, 0),
    C1(nexttoward_up, INF, INF, 0),
};

static const struct case2 two[] = {
    C2(copysign, 1, -0.0, -1, 0),
    C2(copysign, -INF, 2, INF, 0),
    C2(copysign, NAN_, 1, NAN_, 0),
    C2(copysign, 0, -NAN_, -0.0, 0),

    C2(fdim, 5, 3, 2, 0),
    C2(fdim, 3, 5, 0, 0),
    C2(fdim, -INF, INF, 0, 0),
    C2(fdim, INF, -INF, INF, 0),
    C2(fdim, DMAX, -DMAX, INF, ERANGE),
    C2(fdim, NAN_, 1, NAN_, 0),
    C2(fdim, 1, NAN_, NAN_, 0),
    /* Rounded once: a 64-bit difference would round this to even on the way. */
    C2(fdim, 1, -0x1.0000000000001p-53, 0x1.0000000000001p0, 0),

    C2(fmax, 1, 2, 2, 0),
    C2(fmax, NAN_, 2, 2, 0),
    C2(fmax, 2, NAN_, 2, 0),
    C2(fmax, NAN_, NAN_, NAN_, 0),
    C2(fmax, -0.0, 0, 0, 0),
    C2(fmax, 0, -0.0, 0, 0),
    C2(fmax, -INF, -DMAX, -DMAX, 0),
    C2(fmin, 1, 2, 1, 0),
    C2(fmin, NAN_, 2, 2, 0),
    C2(fmin, -0.0, 0, -0.0, 0),
    C2(fmin, 0, -0.0, -0.0, 0),
    C2(fmin, INF, DMAX, DMAX, 0),

    C2(fma_1, 2, 3, 7, 0),
    C2(fma_1, INF, 0, NAN_, EDOM),
    C2(fma_1, INF, 1, INF, 0),
    C2(fma_1, -INF, 1, -INF, 0),
    C2(fma_1, NAN_, 0, NAN_, 0),
    C2(fma_1, -1, 1, 0, 0),
    C2(fma_1, DMAX, 2, INF, ERANGE),
    C2(fma_1, SUB, SUB, 1, 0),
    /* The product's low bits decide the rounding, which a product rounded first would lose. */
    C2(fma_1, 0x1p-53, 0x1.0000000000001p0, 0x1.0000000000001p0, 0),
    C2(fma_1, -0x1p-54, 0x1.0000000000001p0, 0x1.fffffffffffffp-1, 0),

    C2(hypot, 3, 4, 5, 0),
    C2(hypot, -3, -4, 5, 0),
    C2(hypot, INF, NAN_, INF, 0),
    C2(hypot, NAN_, -INF, INF, 0),
    C2(hypot, NAN_, 1, NAN_, 0),
    C2(hypot, 0, -0.0, 0, 0),
    C2(hypot, DMAX, DMAX, INF, ERANGE),
    C2(hypot, SUB, SUB, 0x1p-1074, 0),
    C2(hypot, DMAX, 1, DMAX, 0),
    C2(hypot, 0x1p1000, 0x1p1000, 0x1.6a09e667f3bcdp+1000, 0),

    C2(nextafter, 1, 2, 0x1.0000000000001p0, 0),
    C2(nextafter, 1, 0, 0x1.fffffffffffffp-1, 0),
    C2(nextafter, 0, -1, -SUB, 0),
    C2(nextafter, -0.0, 1, SUB, 0),
    C2(nextafter, 0, -0.0, -0.0, 0),
    C2(nextafter, DMIN, 0, 0x0.fffffffffffffp-1022, 0),
    C2(nextafter, SUB, -1, 0, ERANGE),
    C2(nextafter, DMAX, INF, INF, ERANGE),
    C2(nextafter, INF, 0, DMAX, 0),
    C2(nextafter, NAN_, 1, NAN_, 0),
    C2(nextafter, 1, NAN_, NAN_, 0),

    C2(remainder, 5, 2, 1, 0),
    C2(remainder, 7, 2, -1, 0),
    C2(remainder, -5, 2, -1, 0),
    C2(remainder, 3, 2, -1, 0),
    C2(remainder, -0.0, 1, -0.0, 0),
    C2(remainder, 4, 2, 0, 0),
    C2(remainder, 1, 0, NAN_, EDOM),
    C2(remainder, INF, 1, NAN_, EDOM),
    C2(remainder, 1, INF, 1, 0),
    C2(remainder, NAN_, 1, NAN_, 0),
    C2(remainder, DMAX, 3, -1, 0),
    C2(remainder, SUB, DMAX, SUB, 0),
};

/* fmal at the ends of the 80-bit format, where the product's parts overflow or fall below the
   smallest subnormal: each result the exact x * y + z rounded once (the subnormals' grid is
   2^-16445, and results in [2^-16383, 2^-16382) have 63 bits), with its errno. */
static const struct {
    long double x, y, z, want;
    int err, line;
} fused_ends[] = {
    {0x1.fffffffffffffffep16383L, 2, -0x1.fffffffffffffffep16383L, 0x1.fffffffffffffffep16383L, 0,
     __LINE__},
    {-0xe50fb21b79b154ffp8118L, 0xd7ef5aa1ba27f28ep8139L, 0x8deb5a82b9cae0bdp16320L,
     -0xf48158267005d8ecp16320L, 0, __LINE__},
    {0x1p16383L, 4, -HUGE_VALL, -HUGE_VALL, 0, __LINE__},
    {0x1p16383L, -4, 0x1p16383L, -HUGE_VALL, ERANGE, __LINE__},
    {0x1.0000000000000002p-16382L, 0x1.fffffffffffffffep-1L, 0, 0x1p-16382L, 0, __LINE__},
    {-0xc00fe64d00000000p-8257L, 0x92c5223480000000p-8270L, 0x9dc7f61d4474bc58p-16445L,
     0x9dc7da9606a55392p-16445L, 0, __LINE__},
    {-0x90606cca3b837bbcp-8275L, -0xf25ef33980000000p-8256L, 0x7b58d464ffd488dep-16445L,
     0x7b58d687c2a2352cp-16445L, 0, __LINE__},
    {0xed74751acabb22e7p-8252L, -0xa7bcbbe7222d682bp-8258L, 0x91105c42e60723e7p-16445L,
     0x434558286e66bfd9p-16445L, 0, __LINE__},
    {-0xb3235d3180000000p-8230L, 0x8750938fc181afbfp-8285L, 0x17ac021d0829391p-16445L, 0, ERANGE,
     __LINE__},
    {0x1.8p-8223L, 0x1p-8223L, -0x1p-16445L, -0.0L, ERANGE, __LINE__},
    {0x1.8p-8223L, 0x1p-8223L, 0x1p-16445L, 0x1p-16444L, 0, __LINE__},
    {0x1p-16000L, 0x1p-16000L, -0x1p-16445L, -0x1p-16445L, 0, __LINE__},
};

static volatile double vzero = 0, vone = 1, vnan_src = 0;

int main(void) {
    unsigned i;
    int q;
    for (i = 0; i < sizeof one / sizeof one[0]; ++i) {
        double got;
        errno = 0;
        got = one[i].f(one[i].x);
        expect(one[i].name, one[i].line, one[i].x, got, errno, one[i].want, one[i].err);
    }
    for (i = 0; i < sizeof two / sizeof two[0]; ++i) {
        double got;
        errno = 0;
        got = two[i].f(two[i].x, two[i].y);
        expect(two[i].name, two[i].line, two[i].x, got, errno, two[i].want, two[i].err);
    }

    /* ilogb: the exponent, FP_ILOGB0 and FP_ILOGBNAN with EDOM. */
    {
        static const struct {
            double x;
            int want, err;
        } c[] = {{1, 0, 0},
                 {-3, 1, 0},
                 {SUB, -1074, 0},
                 {DMAX, 1023, 0},
                 {0, FP_ILOGB0, EDOM},
                 {NAN_, FP_ILOGBNAN, EDOM},
                 {-INF, INT_MAX, EDOM}};
        for (i = 0; i < sizeof c / sizeof c[0]; ++i) {
            errno = 0;
            CHECK_INT_CASE("ilogb", ilogb(c[i].x), c[i].want);
            CHECK_INT_CASE("ilogb errno", errno, c[i].err);
        }
    }
    /* The conversions to integers: rounding, the range edges, and ERANGE (EDOM for a NaN)
       with the most negative value beyond them. */
    {
        static const struct {
            double x;
            long rint_, round_;
            int err;
        } c[] = {{2.5, 2, 3, 0},
                 {-2.5, -2, -3, 0},
                 {-0.5, 0, -1, 0},
                 {2147483647.0, 2147483647L, 2147483647L, 0},
                 {-2147483648.0, -2147483647L - 1, -2147483647L - 1, 0},
                 {2147483647.5, -2147483647L - 1, -2147483647L - 1, ERANGE},
                 {-2147483649.5, -2147483647L - 1, -2147483647L - 1, ERANGE},
                 {INF, -2147483647L - 1, -2147483647L - 1, ERANGE},
                 {NAN_, -2147483647L - 1, -2147483647L - 1, EDOM}};
        for (i = 0; i < sizeof c / sizeof c[0]; ++i) {
            long got;
            errno = 0;
            got = lrint(c[i].x);
            CHECK_INT_CASE("lrint", got, c[i].rint_);
            CHECK_INT_CASE("lrint errno", errno, c[i].err);
            errno = 0;
            got = lround(c[i].x);
            CHECK_INT_CASE("lround", got, c[i].round_);
            CHECK_INT_CASE("lround errno", errno, c[i].err);
        }
        errno = 0;
        CHECK(llrint(0x1p62) == 1LL << 62 && llround(-4503599627370495.5) == -4503599627370496LL);
        CHECK(llround(0x1p63) == -0x7fffffffffffffffLL - 1 && errno == ERANGE);
        CHECK(llrint(-0x1p63) == -0x7fffffffffffffffLL - 1);
    }
    /* remquo: the remainder and the low bits of the quotient with its sign. */
    {
        static const struct {
            double x, y, r;
            int q;
        } c[] = {{10, 3, 1, 3},   {-11, 3, 1, -4}, {11, -3, -1, -4},  {7, 2, -1, 4},
                 {1e10, 1, 0, 0}, {29, 4, 1, 7},   {-0.0, 5, -0.0, 0}};
        for (i = 0; i < sizeof c / sizeof c[0]; ++i) {
            double r = remquo(c[i].x, c[i].y, &q);
            expect("remquo", __LINE__, c[i].x, r, 0, c[i].r, 0);
            CHECK_INT_CASE("remquo quotient mod 8", q % 8, c[i].q % 8);
            CHECK_INT_CASE("remquo quotient sign", q < 0, c[i].q < 0);
        }
    }
    /* lgamma near its zeros below -2, where it is a difference of nearly equal numbers: within
       an ulp of the exact value (given correctly rounded). */
    {
        static const struct {
            double x, want;
        } z[] = {{-0x1.3a7fc9600f86dp+1, -0x1.639a1f90b5649p-51},
                 {-0x1.5fb410a1bd8fep+1, -0x1.56929ebb7dd9bp-49},
                 {-0x1.9260dbcae59afp+1, -0x1.f20a569b0d6afp-29},
                 {-0x1.4086a97f0b6dap+2, -0x1.ed6ba57dca05bp-14},
                 {-0x1.6000000d7322fp+3, -0x1.5f50333683a95p-22},
                 {-0x1.dfffffffffe50p+3, -0x1.c8cd60c01fc56p-9}};
        for (i = 0; i < sizeof z / sizeof z[0]; ++i) {
            double got = lgamma(z[i].x);
            int ok = got == z[i].want || got == nextafter(z[i].want, 0) ||
                     got == nextafter(z[i].want, -HUGE_VAL);
            if (!ok) expect("lgamma near a zero", __LINE__, z[i].x, got, 0, z[i].want, 0);
            ++check_count;
        }
    }
    /* nan gives a quiet NaN, whatever the text. */
    CHECK(isnan(nan("")) && isnan(nan("123")) && isnan(nanf("x")) && isnan(nanl("")));

    /* rint, round and trunc against their definitions on random values; fma against the
       exact product of two 26-bit numbers and a sum that needs all its bits. */
    for (i = 0; i < 20000; ++i) {
        double x = ldexp((double)(long)xs_next() + (double)xs_next() / 4294967296.0,
                         -(int)(xs_next() % 40));
        double r = rint(x), t = trunc(x), n = round(x), f = x - t;
        double a = (double)(xs_next() >> 6), b = (double)(xs_next() >> 6);
        long long p = (long long)a * (long long)b;
        int ok = fabs(r - x) <= 0.5 && rint(r) == r && (fabs(r - x) < 0.5 || fmod(r, 2) == 0) &&
                 fabs(f) < 1 && (f == 0 || (f < 0) == (x < 0)) &&
                 n == (fabs(f) >= 0.5 ? t + (x < 0 ? -1 : 1) : t);
        if (!CHECK_INT_CASE("rint/trunc/round", ok, 1)) break;
        if (!CHECK_INT_CASE("fma exact",
                            fma(a, b, -(double)p) == 0 &&
                                fma(a, b, 0.5) == (double)p + 0.5 * (p < 1LL << 52),
                            1))
            break;
    }

    /* The float and long double forms agree with the double ones where the double result is
       also the exact one in the narrower format. */
    CHECK(cbrtf(27) == 3 && exp2f(-149) == 0x1p-149f && log2f(0x1p-149f) == -149);
    CHECK(roundf(-2.5f) == -3 && truncf(-2.5f) == -2 && rintf(2.5f) == 2 && lroundf(2.5f) == 3);
    CHECK(fmaf(0x1p-24f, 0x1.000002p0f, 1) == 0x1.000002p0f && hypotf(3, 4) == 5);
    CHECK(nextafterf(1, 2) == 0x1.000002p0f && nexttowardf(0, -1) == -0x1p-149f);
    CHECK(fdimf(3, 1) == 2 && fmaxf(-0.0f, 0) == 0 && !signbit(fmaxf(-0.0f, 0)));
    CHECK(remainderf(7, 2) == -1 && ilogbf(0x1p-149f) == -149 && logbf(0x1p-140f) == -140);
    errno = 0;
    CHECK(expf(89) == HUGE_VALF && errno == ERANGE);
    errno = 0;
    CHECK(exp2f(-151) == 0 && errno == ERANGE);
    errno = 0;
    CHECK(powf(10, 39) == HUGE_VALF && errno == ERANGE);
    errno = 0;
    CHECK(sqrtf(-1) != sqrtf(-1) && errno == EDOM);
    CHECK(cbrtl(-27) == -3 && exp2l(-16445) == 0x1p-16445L && log2l(0x1p-16445L) == -16445);
    CHECK(roundl(2.5L) == 3 && truncl(-0x1.fffffffffffffffep62L) == -0x1.fffffffffffffffcp62L);
    CHECK(nextafterl(1, 2) == 1 + 0x1p-63L &&
          nextafterl(0x1p-16382L, 0) == 0x1p-16382L - 0x1p-16445L);
    CHECK(nextafterl(0x1p-16382L - 0x1p-16445L, 1) == 0x1p-16382L &&
          nextafterl(2, 0) == 2 - 0x1p-63L);
    CHECK(fmal(1 + 0x1p-63L, 1 + 0x1p-63L, -1) == 0x1p-62L + 0x1p-126L);
    for (i = 0; i < sizeof fused_ends / sizeof fused_ends[0]; ++i) {
        volatile long double x = fused_ends[i].x, y = fused_ends[i].y, z = fused_ends[i].z;
        long double got, want = fused_ends[i].want;
        errno = 0;
        got = fmal(x, y, z);
        ++check_count;
        if (memcmp(&got, &want, 10) != 0 || errno != fused_ends[i].err) {
            check_where(__FILE__, fused_ends[i].line, "fmal");
            check_out(": not the exact sum rounded once, or the wrong errno\n");
        }
    }
    CHECK(remainderl(7, 2) == -1 && ilogbl(0x1p-16445L) == -16445 && fmodl(7.5L, 2) == 1.5L);
    errno = 0;
    CHECK(expl(11357) == HUGE_VALL && errno == ERANGE);
    errno = 0;
    CHECK(ldexpl(1, -16446) == 0 && errno == ERANGE && ldexpl(1, -16445) == 0x1p-16445L);
    CHECK(sqrtl(2) * sqrtl(2) != 2 && sqrtl(0x1p-16444L) == 0x1p-8222L);
    CHECK(floorl(-0.5L) == -1 && ceill(0.5L) == 1 && frexpl(0x1p-16445L, &q) == 0.5L &&
          q == -16444);

    /* The classification macros, in each format. */
    {
        double z = vzero, one_ = vone, nan_ = z / z, inf = one_ / z;
        float fz = (float)z;
        long double ls = 0x1p-16400L * one_;
        CHECK(fpclassify(z) == FP_ZERO && fpclassify(inf) == FP_INFINITE &&
              fpclassify(nan_) == FP_NAN && fpclassify(SUB * one_) == FP_SUBNORMAL &&
              fpclassify(one_) == FP_NORMAL &&
              fpclassify(0x1p-130f * (float)one_) == FP_SUBNORMAL &&
              fpclassify(ls) == FP_SUBNORMAL && fpclassify(DMIN * one_) == FP_NORMAL);
        CHECK(isnan(nan_) && !isnan(inf) && isinf(-inf) && !isinf(DMAX * one_) &&
              isfinite(DMAX * one_) && !isfinite(nan_) && isnormal(DMIN * one_) &&
              !isnormal(SUB * one_) && !isnormal(fz));
        CHECK(signbit(-z) && !signbit(z) && signbit(-nan_) != signbit(nan_) && signbit(-fz));
        CHECK(isgreater(2, one_) && !isgreater(nan_, 1) && isgreaterequal(one_, 1) &&
              isless(one_, 2) && !isless(nan_, 2) && islessequal(one_, one_) &&
              islessgreater(one_, 2) && !islessgreater(nan_, 1) && isunordered(nan_, 1) &&
              !isunordered(one_, 2));
        CHECK(isinf(INFINITY) && INFINITY > DMAX && isnan(NAN) && HUGE_VALF == INFINITY &&
              HUGE_VALL == HUGE_VAL && math_errhandling == MATH_ERRNO);
        CHECK(sizeof(float_t) == sizeof(long double) && sizeof(double_t) == sizeof(long double));
    }
    (void)vnan_src;
    return check_done();
}
