/* The functions whose results the arithmetic makes exact, over many arguments: integer powers,
   roots of squares, and the splitting functions against their definitions. */
#include <math.h>
#include <string.h>

#include "check.h"

static unsigned long long state = 88172645463325252ULL;

static unsigned long long next(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

static double from_bits(unsigned long long b) {
    double d;
    memcpy(&d, &b, 8);
    return d;
}

/* A finite double with random bits: every binade, subnormals included. */
static double any_finite(void) {
    for (;;) {
        double d = from_bits(next());
        if (d - d == 0) return d;
    }
}

/* v (below 2^64) rounded to a double, ties to even: the correctly rounded value of an exact
   integer result. */
static double round_u64(unsigned long long v) {
    int shift = 0;
    unsigned long long half, rest;
    while ((v >> shift) >= (1ULL << 53)) ++shift;
    if (shift == 0) return (double)v;
    half = 1ULL << (shift - 1);
    rest = v & ((1ULL << shift) - 1);
    v >>= shift;
    if (rest > half || (rest == half && (v & 1))) ++v;
    return ldexp((double)v, shift);
}

static int same(double a, double b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

/* The exact remainder of x by y (neither 0), with the sign of x, in integers: with x = mx 2^ex
   and y = my 2^ey, mx and my of 53 bits, it is (mx 2^(ex - ey) mod my) 2^ey, the power of two
   taken 11 bits at a time so that the shifted remainder stays below 2^64. */
static double remainder_of(double x, double y) {
    int ex, ey, k;
    unsigned long long mx = (unsigned long long)ldexp(fabs(frexp(x, &ex)), 53);
    unsigned long long my = (unsigned long long)ldexp(fabs(frexp(y, &ey)), 53), r;
    if (ex < ey) return x;
    r = mx % my;
    for (k = ex - ey; k > 0; k -= 11) r = (r << (k < 11 ? k : 11)) % my;
    return x < 0 ? -ldexp((double)r, ey - 53) : ldexp((double)r, ey - 53);
}

int main(void) {
    int i, n;

    /* Powers of small integers: exact while they fit in 64 bits, ties to even between
       doubles; negative bases keep the sign of odd powers. */
    for (i = 2; i <= 40; ++i) {
        unsigned long long p = 1;
        for (n = 1; n <= 64; ++n) {
            double want;
            if (p > ~0ULL / (unsigned)i) break;
            p *= (unsigned)i;
            want = round_u64(p);
            if (!CHECK_INT_CASE("pow(i, n) exact", pow(i, n) == want, 1)) break;
            if (!CHECK_INT_CASE("pow(-i, n)", pow(-i, n) == (n & 1 ? -want : want), 1)) break;
        }
    }
    /* Squares and cubes of random odd integers of 27 and 18 bits: 54-bit results, each halfway
       between two doubles. */
    for (i = 0; i < 2000; ++i) {
        unsigned long long a = (next() >> 37) | (1ULL << 26) | 1,
                           b = (next() >> 46) | (1 << 17) | 1;
        if (!CHECK_INT_CASE("pow(a, 2) halfway", pow((double)a, 2) == round_u64(a * a), 1)) break;
        if (!CHECK_INT_CASE("pow(b, 3) halfway", pow((double)b, 3) == round_u64(b * b * b), 1))
            break;
    }
    /* Negative powers of two are exact, down into the subnormals. */
    for (n = -1074; n <= 1023; ++n) {
        if (!CHECK_INT_CASE("pow(2, n)", pow(2, n) == ldexp(1, n), 1)) break;
        if (n >= -537 && n <= 511 &&
            !CHECK_INT_CASE("pow(4, n/2)", pow(4, n / 2) == ldexp(1, n / 2 * 2), 1))
            break;
    }
    /* Roots of squares. */
    for (i = 0; i < 20000; ++i) {
        unsigned long long k = next() >> 38;
        int e = (int)(next() % 980) - 500;
        double x = ldexp((double)(k * k), 2 * e);
        if (!CHECK_INT_CASE("sqrt(k^2 4^e)", sqrt(x) == ldexp((double)k, e), 1)) break;
    }
    /* floor, ceil, modf, frexp and ldexp against their definitions. */
    for (i = 0; i < 100000; ++i) {
        double x = i & 1 ? any_finite() : ldexp((double)(long)(next() >> 11), -(int)(next() % 60));
        double fl = floor(x), ce = ceil(x), whole, frac = modf(x, &whole), f;
        int e;
        int ok = (fl == x || (fl < x && fl + 1 > x)) && floor(fl) == fl &&
                 (ce == x || (ce > x && ce - 1 < x)) && ceil(ce) == ce && (fl == ce) == (fl == x) &&
                 whole + frac == x && (x < 0 ? ce : fl) == whole && fabs(frac) < 1;
        if (!CHECK_INT_CASE("floor/ceil/modf", ok, 1)) break;
        f = frexp(x, &e);
        ok = x == 0 ? f == 0 && e == 0 : fabs(f) >= 0.5 && fabs(f) < 1 && ldexp(f, e) == x;
        if (!CHECK_INT_CASE("frexp/ldexp", ok, 1)) break;
        if (x != 0) {
            double y = any_finite();
            if (y != 0 && !CHECK_INT_CASE("fmod", same(fmod(x, y), remainder_of(x, y)), 1)) break;
        }
    }
    return check_done();
}
