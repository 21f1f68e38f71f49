/* Complex multiplication and division, which the compiler sends to __mulsc3, __muldc3,
   __mulxc3, __divsc3, __divdc3 and __divxc3: exact results where they are exact, no overflow or
   underflow in the middle of a computation whose result is representable, and the infinities
   of ISO C 1999 Annex G where an operand is infinite or the divisor zero. The operands are
   volatile, so that nothing is folded at compile time. (A product whose parts overflow may
   come out as an infinity and a NaN: clang computes it inline and calls only when both parts
   are NaN, as Annex G allows.) */
#include "check.h"

typedef double _Complex cdouble;
typedef float _Complex cfloat;
typedef long double _Complex cldouble;

#define INF (1.0 / 0.0)
#define NAN_ (0.0 / 0.0)

static cdouble make(double x, double y) {
    cdouble z;
    __real__ z = x;
    __imag__ z = y;
    return z;
}

/* want of NAN_ accepts any NaN; INF an infinity of that sign. */
static int same(double got, double want) {
    if (want != want) return got != got;
    return got == want;
}

static const struct {
    const char *what;
    char op;
    double a, b, c, d, x, y;
} cases[] = {
    {"exact product", '*', 1, 2, 3, 4, -5, 10},
    {"exact quotient", '/', -5, 10, 3, 4, 1, 2},
    {"quotient by a real", '/', 6, -9, 3, 0, 2, -3},
    {"quotient by an imaginary", '/', 6, -9, 0, 3, -3, -2},
    /* c*c + d*d overflows a double, the quotient is 1. */
    {"huge over huge", '/', 1e300, 1e300, 1e300, 1e300, 1, 0},
    /* ... and underflows to 0. */
    {"tiny over tiny", '/', 1e-300, 1e-300, 1e-300, 1e-300, 1, 0},
    {"tiny over tiny, real", '/', 3e-310, 0, 1e-310, 0, 3, 0},
    /* An infinite operand makes an infinite result, though the formula gives NaN. */
    {"infinity and NaN times 2", '*', INF, NAN_, 2, 0, INF, NAN_},
    {"2 times infinity and NaN", '*', 2, 0, INF, NAN_, INF, NAN_},
    {"infinity over 1 + i", '/', INF, NAN_, 1, 1, INF, -INF},
    {"1 + i over zero", '/', 1, 1, 0, 0, INF, INF},
    {"-1 + i over -zero", '/', -1, 1, -0.0, 0, INF, -INF},
    {"1 + i over infinity", '/', 1, 1, INF, 0, 0, 0},
    {"NaN times 1", '*', NAN_, NAN_, 1, 0, NAN_, NAN_},
    {"NaN over 0", '/', NAN_, NAN_, 0, 0, NAN_, NAN_},
};

static void doubles(void) {
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        volatile cdouble z = make(cases[i].a, cases[i].b), w = make(cases[i].c, cases[i].d);
        cdouble r = cases[i].op == '*' ? z * w : z / w;
        CHECK_INT_CASE(cases[i].what, same(__real__ r, cases[i].x), 1);
        CHECK_INT_CASE(cases[i].what, same(__imag__ r, cases[i].y), 1);
    }
}

static void floats(void) {
    volatile cfloat z, w, v;
    cfloat r;
    __real__ z = 1e30f;
    __imag__ z = 1e30f;
    /* c*c + d*d is beyond float. */
    r = z / z;
    CHECK(__real__ r == 1 && __imag__ r == 0);
    __real__ v = 3;
    __imag__ v = 4;
    __real__ w = 1;
    __imag__ w = 2;
    r = v * w;
    CHECK(__real__ r == -5 && __imag__ r == 10);
    r = r / v;
    CHECK(__real__ r == 1 && __imag__ r == 2);
    __real__ w = 0;
    __imag__ w = 0;
    r = v / w;
    CHECK(__real__ r == (float)INF && __imag__ r == (float)INF);
}

static void long_doubles(void) {
    /* Beyond double's range, where only the scaling of the divisor keeps the squares in range. */
    static const long double parts[] = {1e4900L, 1e-4940L, 3.5L, 1e-4000L};
    unsigned i;
    for (i = 0; i < sizeof parts / sizeof parts[0]; ++i) {
        volatile cldouble z, w;
        cldouble r;
        __real__ z = parts[i];
        __imag__ z = -parts[i];
        __real__ w = parts[i];
        __imag__ w = -parts[i];
        r = z / w;
        CHECK_INT_CASE("long double quotient of itself", __real__ r == 1 && __imag__ r == 0, 1);
        __real__ w = 2 * parts[i];
        __imag__ w = 0;
        r = w / z;
        CHECK_INT_CASE("long double 2 over 1 - i", __real__ r == 1 && __imag__ r == 1, 1);
    }
    {
        volatile cldouble z, w;
        cldouble r;
        __real__ z = 1;
        __imag__ z = 2;
        __real__ w = 3;
        __imag__ w = 4;
        r = z * w;
        CHECK(__real__ r == -5 && __imag__ r == 10);
        __real__ z = 1.0L / 0.0L;
        __imag__ z = 0.0L / 0.0L;
        r = z * w;
        CHECK(__real__ r == 1.0L / 0.0L);
        __real__ w = 0;
        __imag__ w = 0;
        __real__ z = 1;
        r = z / w;
        CHECK(__real__ r == 1.0L / 0.0L);
    }
}

int main(void) {
    doubles();
    floats();
    long_doubles();
    return check_done();
}
