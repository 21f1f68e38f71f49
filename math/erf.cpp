// erf and erfc in 80 bits. Up to a split point (below) the series of positive terms
//     erf x = 2/sqrt(pi) e^(-x^2) sum 2^n x^(2n+1) / (1 3 5 ... (2n+1)),
// beyond it erfc from the even part of its continued fraction, evaluated from the back
//     erfc x = 2x e^(-x^2) / sqrt(pi) / (2x^2 + 1 - 1*2 / (2x^2 + 5 - 3*4 / (2x^2 + 9 - ...))),
// with as many steps as bring the relative error below 2^-68 at each interval's start. e^(-x^2)
// is taken from x^2 in two parts, so that its rounding costs nothing.
#include "math/x87.h"

constexpr long double two_over_root_pi = 1.12837916709551257389615890312154517L;

// e^(-x^2).
static inline long double gauss(long double x) {
    math_pair s = _math_two_prod(x, x);
    return _math_exp_ext(-s.hi) * (1 - s.lo);
}

// erf x for 0 <= x <= 1.5 or so.
static long double erf_series(long double x) {
    long double z = 2 * x * x, t = x, sum = x;
    for (int n = 1; t > sum * 0x1p-66L; ++n) {
        t *= z / (2 * n + 1);
        sum += t;
    }
    return two_over_root_pi * gauss(x) * sum;
}

// erfc x for x >= 1.5.
static long double erfc_fraction(long double x) {
    int steps = x < 1.25L ? 160 : x < 1.5L ? 110 : x < 2 ? 80 : x < 2.5L ? 60 : x < 5 ? 40 : 20;
    long double z = 2 * x * x, t = 0;
    for (int n = steps; n > 0; --n) t = (2 * n - 1) * (2 * n) / (z + (4 * n + 1) - t);
    return x * two_over_root_pi * gauss(x) / (z + 1 - t);
}

// Where the series gives way to the fraction: for double and float at 1.5, where 1 - erf still
// holds all the bits erfc needs; for long double at 1, where erfc keeps the 80-bit precision
// through 1 - erf, at the cost of twice the steps.
constexpr long double split = 1.5L, split_ext = 1;

// erf is +-1 beyond 6.7, where erfc is below 2^-66.
static long double erf_of(long double x, long double split) {
    long double a = __builtin_fabsl(x), r;
    if (a != a) return x;
    if (a < 0x1p-33L) return x * two_over_root_pi;
    if (a < split)
        r = erf_series(a);
    else if (a < 6.7L)
        r = 1 - erfc_fraction(a);
    else
        r = 1;
    return x < 0 ? -r : r;
}

// erfc of a negative x is 2 - erfc(-x) = 1 + erf(-x); beyond 107 every erfc is below the
// smallest long double.
static long double erfc_of(long double x, long double split) {
    if (x != x) return x;
    if (x < split) return 1 - erf_of(x, split);
    if (x > 107) return 0;
    return erfc_fraction(x);
}

double erf(double x) {
    return _math_round(erf_of(x, split));
}

float erff(float x) {
    return _math_round_float(erf_of(x, split));
}

long double erfl(long double x) {
    return erf_of(x, split_ext);
}

// A result that rounds to 0 underflows.
double erfc(double x) {
    if (x > 30) return x == HUGE_VAL ? 0.0 : _math_underflow(false);
    return _math_result(erfc_of(x, split), false);
}

float erfcf(float x) {
    if (x > 30) return x == HUGE_VAL ? 0.0f : static_cast<float>(_math_underflow(false));
    return _math_float(erfc_of(x, split));
}

long double erfcl(long double x) {
    if (x > 107) return x == HUGE_VAL ? 0.0L : _math_underflow(false);
    long double r = erfc_of(x, split_ext);
    if (r == 0 && x == x) return _math_underflow(false);
    return r;
}
