/* Special values of every maths function: signed zeros, infinities, NaN, the edges of each
   domain, subnormals and huge arguments, each with the errno it must leave (0 when none). */
#include <errno.h>
#include <math.h>
#include <string.h>

#include "check.h"

#define INF HUGE_VAL
#define NAN_ (__builtin_nan(""))
#define DMAX 0x1.fffffffffffffp+1023
#define DMIN 0x1p-1022
#define SUB 0x1p-1074
#define PI 0x1.921fb54442d18p+1
#define PI2 0x1.921fb54442d18p+0
#define PI4 0x1.921fb54442d18p-1

/* Same double, bit for bit (any NaN matches any NaN). */
static int same(double a, double b) {
    unsigned char x[8], y[8];
    if (a != a || b != b) return a != a && b != b;
    memcpy(x, &a, 8);
    memcpy(y, &b, 8);
    return memcmp(x, y, 8) == 0;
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

static void expect(const char *name, int line, double x, double y, double got, int err,
                   double want, int want_err) {
    ++check_count;
    if (same(got, want) && err == want_err) return;
    check_where(__FILE__, line, name);
    check_out("(");
    out_double(x);
    check_out(", ");
    out_double(y);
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
    int err;
    int line;
};
struct case2 {
    const char *name;
    fn2 f;
    double x, y, want;
    int err;
    int line;
};

#define C1(f, x, want, err) {#f, f, x, want, err, __LINE__}
#define C2(f, x, y, want, err) {#f, f, x, y, want, err, __LINE__}

static const struct case1 one[] = {
    C1(acos, 1, 0, 0), C1(acos, -1, PI, 0), C1(acos, 0, PI2, 0), C1(acos, -0.0, PI2, 0),
    C1(acos, SUB, PI2, 0), C1(acos, 0x1.0000000000001p0, NAN_, EDOM),
    C1(acos, -0x1.0000000000001p0, NAN_, EDOM), C1(acos, INF, NAN_, EDOM),
    C1(acos, -INF, NAN_, EDOM), C1(acos, NAN_, NAN_, 0),

    C1(asin, 0, 0, 0), C1(asin, -0.0, -0.0, 0), C1(asin, 1, PI2, 0), C1(asin, -1, -PI2, 0),
    C1(asin, SUB, SUB, 0), C1(asin, -DMIN, -DMIN, 0), C1(asin, 0x1.0000000000001p0, NAN_, EDOM),
    C1(asin, -INF, NAN_, EDOM), C1(asin, NAN_, NAN_, 0),

    C1(atan, 0, 0, 0), C1(atan, -0.0, -0.0, 0), C1(atan, INF, PI2, 0), C1(atan, -INF, -PI2, 0),
    C1(atan, 1, PI4, 0), C1(atan, -SUB, -SUB, 0), C1(atan, DMAX, PI2, 0), C1(atan, NAN_, NAN_, 0),

    C1(cos, 0, 1, 0), C1(cos, -0.0, 1, 0), C1(cos, SUB, 1, 0), C1(cos, INF, NAN_, EDOM),
    C1(cos, -INF, NAN_, EDOM), C1(cos, NAN_, NAN_, 0), C1(cos, PI2, 0x1.1a62633145c07p-54, 0),
    C1(cos, 1e22, 0x1.0be2cef01c8f4p-1, 0), C1(cos, -1e22, 0x1.0be2cef01c8f4p-1, 0),
    /* The double closest to a multiple of pi/2. */
    C1(cos, 0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61, 0),
    C1(cos, DMAX, -0x1.fffe62ecfab75p-1, 0),

    C1(sin, 0, 0, 0), C1(sin, -0.0, -0.0, 0), C1(sin, SUB, SUB, 0), C1(sin, -DMIN, -DMIN, 0),
    C1(sin, INF, NAN_, EDOM), C1(sin, -INF, NAN_, EDOM), C1(sin, NAN_, NAN_, 0),
    C1(sin, 1e22, -0x1.b453ab76bf397p-1, 0), C1(sin, -1e22, 0x1.b453ab76bf397p-1, 0),
    C1(sin, 0x1.6ac5b262ca1ffp+849, 1, 0), C1(sin, DMAX, 0x1.452fc98b34e97p-8, 0),

    C1(tan, 0, 0, 0), C1(tan, -0.0, -0.0, 0), C1(tan, SUB, SUB, 0), C1(tan, INF, NAN_, EDOM),
    C1(tan, -INF, NAN_, EDOM), C1(tan, NAN_, NAN_, 0), C1(tan, PI2, 0x1.d02967c31cdb5p+53, 0),
    C1(tan, -PI2, -0x1.d02967c31cdb5p+53, 0), C1(tan, 1e22, -0x1.a0f79c1b6b257p+0, 0),
    C1(tan, 0x1.6ac5b262ca1ffp+849, -0x1.d9ba9a7975636p+60, 0),
    C1(tan, DMAX, -0x1.4530cfe729484p-8, 0),

    C1(cosh, 0, 1, 0), C1(cosh, -0.0, 1, 0), C1(cosh, INF, INF, 0), C1(cosh, -INF, INF, 0),
    C1(cosh, NAN_, NAN_, 0), C1(cosh, 710.4758600739439, 0x1.ffffffffffd3bp+1023, 0),
    C1(cosh, 711, INF, ERANGE), C1(cosh, -711, INF, ERANGE), C1(cosh, DMAX, INF, ERANGE),

    C1(sinh, 0, 0, 0), C1(sinh, -0.0, -0.0, 0), C1(sinh, SUB, SUB, 0), C1(sinh, INF, INF, 0),
    C1(sinh, -INF, -INF, 0), C1(sinh, NAN_, NAN_, 0), C1(sinh, 711, INF, ERANGE),
    C1(sinh, -711, -INF, ERANGE), C1(sinh, -DMAX, -INF, ERANGE),

    C1(tanh, 0, 0, 0), C1(tanh, -0.0, -0.0, 0), C1(tanh, SUB, SUB, 0), C1(tanh, INF, 1, 0),
    C1(tanh, -INF, -1, 0), C1(tanh, NAN_, NAN_, 0), C1(tanh, 20.5, 1, 0), C1(tanh, -DMAX, -1, 0),

    C1(exp, 0, 1, 0), C1(exp, -0.0, 1, 0), C1(exp, INF, INF, 0), C1(exp, -INF, 0, 0),
    C1(exp, NAN_, NAN_, 0), C1(exp, 1, 0x1.5bf0a8b145769p+1, 0), C1(exp, SUB, 1, 0),
    C1(exp, 709.782712893384, 0x1.fffffffffff2ap+1023, 0), C1(exp, 709.79, INF, ERANGE),
    C1(exp, DMAX, INF, ERANGE), C1(exp, -745, SUB, 0), C1(exp, -746, 0, ERANGE),
    C1(exp, -DMAX, 0, ERANGE),
    /* either side of 704 in magnitude, where the common path hands over to the range checks,
       and a subnormal result */
    C1(exp, 0x1.5ffffffffffffp+9, 0x1.93bf4ec282bd4p+1015, 0),
    C1(exp, 704, 0x1.93bf4ec282efbp+1015, 0), C1(exp, -704, 0x1.44a3824e5285fp-1016, 0),
    C1(exp, -0x1.5ffffffffffffp+9, 0x1.44a3824e52ae8p-1016, 0),
    C1(exp, 0x1.62d999999999ap+9, 0x1.d75ae7a50ee14p+1023, 0),
    C1(exp, -0x1.624p+9, 0x0.e6cf6d08897acp-1022, 0),

    C1(log, 1, 0, 0), C1(log, 0, -INF, ERANGE), C1(log, -0.0, -INF, ERANGE),
    C1(log, -1, NAN_, EDOM), C1(log, -SUB, NAN_, EDOM), C1(log, -INF, NAN_, EDOM),
    C1(log, INF, INF, 0), C1(log, NAN_, NAN_, 0), C1(log, SUB, -0x1.74385446d71c3p+9, 0),
    C1(log, 2, 0x1.62e42fefa39efp-1, 0),
    /* the edges of the range taken as log(1 + d), and the doubles next to 1 */
    C1(log, 0x1.6bfffffffffffp-1, -0x1.5d5bddf595f32p-2, 0),
    C1(log, 0x1.6cp-1, -0x1.5d5bddf595f30p-2, 0),
    C1(log, 0x1.49fffffffffffp+0, 0x1.0402594b4d03ep-2, 0),
    C1(log, 0x1.4ap+0, 0x1.0402594b4d041p-2, 0),
    C1(log, 0x1.0000000000001p+0, 0x1.fffffffffffffp-53, 0),
    C1(log, 0x1.fffffffffffffp-1, -0x1p-53, 0),

    C1(log10, 1, 0, 0), C1(log10, 10, 1, 0), C1(log10, 1e22, 22, 0), C1(log10, 1e-5, -5, 0),
    C1(log10, 0, -INF, ERANGE), C1(log10, -2, NAN_, EDOM), C1(log10, INF, INF, 0),
    C1(log10, NAN_, NAN_, 0), C1(log10, 0x1.6bfffffffffffp-1, -0x1.2f7301cf4e87dp-3, 0),
    C1(log10, 0x1.6cp-1, -0x1.2f7301cf4e87bp-3, 0),
    C1(log10, 0x1.49fffffffffffp+0, 0x1.c3aea4a5c6ef9p-4, 0),
    C1(log10, 0x1.4ap+0, 0x1.c3aea4a5c6effp-4, 0),
    C1(log10, 0x1.0000000000001p+0, 0x1.bcb7b1526e50dp-54, 0),
    C1(log10, 0x1.fffffffffffffp-1, -0x1.bcb7b1526e50fp-55, 0),

    C1(sqrt, 0, 0, 0), C1(sqrt, -0.0, -0.0, 0), C1(sqrt, INF, INF, 0), C1(sqrt, -INF, NAN_, EDOM),
    C1(sqrt, -SUB, NAN_, EDOM), C1(sqrt, NAN_, NAN_, 0), C1(sqrt, SUB, 0x1p-537, 0),
    C1(sqrt, 4, 2, 0), C1(sqrt, DMAX, 0x1.fffffffffffffp+511, 0),
    /* The root rounded to 64 bits lies on a halfway point between doubles. */
    C1(sqrt, 0x1.2056598d475d3p+0, 0x1.0fb01e698a37dp+0, 0),
    C1(sqrt, 0x1.3d18888616545p+0, 0x1.1cea3ab01c5c1p+0, 0),

    C1(ceil, 0, 0, 0), C1(ceil, -0.0, -0.0, 0), C1(ceil, INF, INF, 0), C1(ceil, -INF, -INF, 0),
    C1(ceil, NAN_, NAN_, 0), C1(ceil, 0.5, 1, 0), C1(ceil, -0.5, -0.0, 0), C1(ceil, SUB, 1, 0),
    C1(ceil, -SUB, -0.0, 0), C1(ceil, 1.5, 2, 0), C1(ceil, -1.5, -1, 0),
    C1(ceil, 0x1.fffffffffffffp+51, 0x1p52, 0), C1(ceil, 0x1p52 + 1, 0x1p52 + 1, 0),
    C1(ceil, DMAX, DMAX, 0),

    C1(floor, 0, 0, 0), C1(floor, -0.0, -0.0, 0), C1(floor, INF, INF, 0),
    C1(floor, -INF, -INF, 0), C1(floor, NAN_, NAN_, 0), C1(floor, 0.5, 0, 0),
    C1(floor, -0.5, -1, 0), C1(floor, -SUB, -1, 0), C1(floor, SUB, 0, 0),
    C1(floor, -1.5, -2, 0), C1(floor, -0x1.fffffffffffffp+51, -0x1p52, 0),
    C1(floor, 0x1.fffffffffffffp+51, 0x1.ffffffffffffep+51, 0), C1(floor, -DMAX, -DMAX, 0),

    C1(fabs, -0.0, 0, 0), C1(fabs, -INF, INF, 0), C1(fabs, -SUB, SUB, 0), C1(fabs, -DMAX, DMAX, 0),
    C1(fabs, NAN_, NAN_, 0),
};

static const struct case2 two[] = {
    C2(atan2, 0, 0, 0, 0), C2(atan2, -0.0, 0, -0.0, 0), C2(atan2, 0, -0.0, PI, 0),
    C2(atan2, -0.0, -0.0, -PI, 0), C2(atan2, 0, -1, PI, 0), C2(atan2, -0.0, -1, -PI, 0),
    C2(atan2, 0, 1, 0, 0), C2(atan2, -0.0, 1, -0.0, 0), C2(atan2, 1, 0, PI2, 0),
    C2(atan2, -1, -0.0, -PI2, 0), C2(atan2, 1, INF, 0, 0), C2(atan2, -1, INF, -0.0, 0),
    C2(atan2, 1, -INF, PI, 0), C2(atan2, -1, -INF, -PI, 0), C2(atan2, INF, 1, PI2, 0),
    C2(atan2, -INF, -1, -PI2, 0), C2(atan2, INF, INF, PI4, 0), C2(atan2, -INF, INF, -PI4, 0),
    C2(atan2, INF, -INF, 0x1.2d97c7f3321d2p+1, 0), C2(atan2, NAN_, 1, NAN_, 0),
    C2(atan2, 1, NAN_, NAN_, 0), C2(atan2, DMAX, SUB, PI2, 0), C2(atan2, SUB, 1, SUB, 0),
    /* A non-zero angle that rounds to 0 underflows; a limit of 0 is exact. */
    C2(atan2, SUB, DMAX, 0, ERANGE), C2(atan2, -SUB, 4, -0.0, ERANGE),
    C2(atan2, SUB, 2, 0, ERANGE), C2(atan2, SUB, 1.5, SUB, 0), C2(atan2, -SUB, -1.5, -PI, 0),
    C2(atan2, -SUB, -DMAX, -PI, 0), C2(atan2, -DMAX, INF, -0.0, 0),

    C2(pow, NAN_, 0, 1, 0), C2(pow, INF, -0.0, 1, 0), C2(pow, 1, NAN_, 1, 0),
    C2(pow, 1, INF, 1, 0), C2(pow, -1, INF, 1, 0), C2(pow, -1, -INF, 1, 0),
    C2(pow, 0.5, INF, 0, 0), C2(pow, 0.5, -INF, INF, 0), C2(pow, 2, INF, INF, 0),
    C2(pow, -2, -INF, 0, 0), C2(pow, NAN_, 1, NAN_, 0), C2(pow, 2, NAN_, NAN_, 0),
    C2(pow, 0, 3, 0, 0), C2(pow, -0.0, 3, -0.0, 0), C2(pow, -0.0, 2, 0, 0),
    C2(pow, -0.0, 0.5, 0, 0), C2(pow, 0, -3, INF, EDOM), C2(pow, -0.0, -3, -INF, EDOM),
    C2(pow, -0.0, -2, INF, EDOM), C2(pow, 0, -0.5, INF, EDOM), C2(pow, -2, 0.5, NAN_, EDOM),
    C2(pow, -8, 1.0 / 3, NAN_, EDOM), C2(pow, -INF, 3, -INF, 0), C2(pow, -INF, 2, INF, 0),
    C2(pow, -INF, -3, -0.0, 0), C2(pow, -INF, -2, 0, 0), C2(pow, -INF, 0.5, INF, 0),
    C2(pow, INF, -1, 0, 0), C2(pow, INF, 0.5, INF, 0), C2(pow, -2, 3, -8, 0),
    C2(pow, -2, -3, -0.125, 0), C2(pow, -2, 0x1p60, INF, ERANGE),
    C2(pow, 2, 1024, INF, ERANGE), C2(pow, -2, 1025, -INF, ERANGE), C2(pow, 2, -1074, SUB, 0),
    C2(pow, 2, -1075, 0, ERANGE), C2(pow, -2, -1075, -0.0, ERANGE), C2(pow, 10, 22, 1e22, 0),
    C2(pow, 3, 33, 0x1.3bfefa65abb83p+52, 0), C2(pow, 10, -1, 0.1, 0),
    C2(pow, 4, 0.5, 2, 0), C2(pow, 0x1.0000000000001p0, 0x1p62, INF, ERANGE),
    C2(pow, 0x1.fffffffffffffp-1, 0x1p64, 0, ERANGE), C2(pow, DMAX, 1, DMAX, 0),
    C2(pow, SUB, 1, SUB, 0), C2(pow, SUB, 0.5, 0x1p-537, 0),
    /* Exact results halfway between two doubles: ties to even. */
    C2(pow, 134217727, 2, 0x1.ffffff8000000p+53, 0), C2(pow, 17, 13, 0x1.19814a3a69768p+53, 0),

    C2(fmod, 5.5, 2, 1.5, 0), C2(fmod, -5.5, 2, -1.5, 0), C2(fmod, 5.5, -2, 1.5, 0),
    C2(fmod, 6, 3, 0, 0), C2(fmod, -6, 3, -0.0, 0), C2(fmod, -0.0, 1, -0.0, 0),
    C2(fmod, 1, 0, NAN_, EDOM), C2(fmod, 1, -0.0, NAN_, EDOM), C2(fmod, INF, 2, NAN_, EDOM),
    C2(fmod, 2, INF, 2, 0), C2(fmod, -2, -INF, -2, 0), C2(fmod, NAN_, 1, NAN_, 0),
    C2(fmod, 1, NAN_, NAN_, 0), C2(fmod, 1e308, 3, 2, 0), C2(fmod, DMAX, SUB, 0, 0),
    C2(fmod, SUB, 0x1p-1030, SUB, 0), C2(fmod, 0x1.8p-1073, SUB, 0, 0),
};

int main(void) {
    unsigned i;
    double ip;
    int e;
    for (i = 0; i < sizeof one / sizeof one[0]; ++i) {
        const struct case1 *c = &one[i];
        double got;
        errno = 0;
        got = c->f(c->x);
        expect(c->name, c->line, c->x, 0, got, errno, c->want, c->err);
    }
    for (i = 0; i < sizeof two / sizeof two[0]; ++i) {
        const struct case2 *c = &two[i];
        double got;
        errno = 0;
        got = c->f(c->x, c->y);
        expect(c->name, c->line, c->x, c->y, got, errno, c->want, c->err);
    }

    /* frexp: the fraction and the exponent; zeros, infinities and NaN come back with 0. */
    {
        static const struct {
            double x, frac;
            int exp;
        } f[] = {{0, 0, 0},           {-0.0, -0.0, 0},  {INF, INF, 0},   {-INF, -INF, 0},
                 {NAN_, NAN_, 0},     {1, 0.5, 1},      {-3, -0.75, 2},  {SUB, 0.5, -1073},
                 {DMIN, 0.5, -1021},  {DMAX, 0x1.fffffffffffffp-1, 1024},
                 {0x1.8p-1070, 0.75, -1069}};
        for (i = 0; i < sizeof f / sizeof f[0]; ++i) {
            errno = 0;
            e = 12345;
            expect("frexp", __LINE__, f[i].x, 0, frexp(f[i].x, &e), errno, f[i].frac, 0);
            CHECK_INT_CASE("frexp exponent", e, f[i].exp);
        }
    }
    /* ldexp: rounded once, also into the subnormals; ERANGE when it overflows or reaches 0. */
    {
        static const struct {
            double x;
            int n;
            double want;
            int err;
        } l[] = {{1, 1023, 0x1p1023, 0},        {1, 1024, INF, ERANGE},
                 {-1, 1024, -INF, ERANGE},      {1, -1074, SUB, 0},
                 {1, -1075, 0, ERANGE},         {-1, -1075, -0.0, ERANGE},
                 {0x1.8p0, -1075, SUB, 0},       {0x1.8p0, -1074, SUB * 2, 0},  {0x1.4p0, -1074, SUB, 0},
                 {0x1.fffffffffffffp-1, -1022, DMIN, 0},
                 {SUB, 1074, 1, 0},             {SUB, 2097, 0x1p1023, 0},
                 {DMAX, -2098, 0x1p-1074, 0}, {1, 0x7fffffff, INF, ERANGE},
                 {1, -0x7fffffff - 1, 0, ERANGE}, {-0.0, 5, -0.0, 0},
                 {INF, -5, INF, 0},            {NAN_, 1, NAN_, 0},
                 {3, 0, 3, 0}};
        for (i = 0; i < sizeof l / sizeof l[0]; ++i) {
            double got;
            errno = 0;
            got = ldexp(l[i].x, l[i].n);
            expect("ldexp", __LINE__, l[i].x, l[i].n, got, errno, l[i].want, l[i].err);
        }
    }
    /* modf: both parts with the sign of x. */
    {
        static const struct {
            double x, frac, whole;
        } m[] = {{2.5, 0.5, 2},     {-2.5, -0.5, -2},  {-3, -0.0, -3},     {0, 0, 0},
                 {-0.0, -0.0, -0.0}, {-0.25, -0.25, -0.0}, {INF, 0, INF},   {-INF, -0.0, -INF},
                 {NAN_, NAN_, NAN_}, {0x1.fffffffffffffp+51, 0.5, 0x1.ffffffffffffep+51},
                 {0x1p52, 0, 0x1p52}, {-SUB, -SUB, -0.0}, {DMAX, 0, DMAX}};
        for (i = 0; i < sizeof m / sizeof m[0]; ++i) {
            errno = 0;
            ip = 12345;
            expect("modf", __LINE__, m[i].x, 0, modf(m[i].x, &ip), errno, m[i].frac, 0);
            expect("modf whole", __LINE__, m[i].x, 0, ip, 0, m[i].whole, 0);
        }
    }
    /* errno is left alone by a call that succeeds. */
    errno = 99;
    sqrt(2);
    pow(2, 0.5);
    exp(1);
    log(0.5);
    CHECK_INT(errno, 99);
    CHECK(HUGE_VAL > DMAX);
    CHECK_INT(EDOM, 33);
    CHECK_INT(ERANGE, 34);
    return check_done();
}
