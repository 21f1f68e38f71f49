// <cmath>: the float and long double overloads reach the float and long double functions, an
// integer argument is taken as a double, and the classification macros are functions in std
// and at file scope.
#include <cmath>
#include <cstdlib>

#include "check.h"

template <typename T, typename U> static bool same_type(U) {
    return sizeof(T) == sizeof(U) && static_cast<U>(0.1) == static_cast<T>(0.1);
}

static volatile float vf = 0.75f;
static volatile double vd = 0.75;
static volatile long double vl = 0.75L;
static volatile int vi = 3;

int main() {
    float f = vf;
    double d = vd;
    long double l = vl;
    int i = vi;
    CHECK(same_type<float>(std::sin(f)) && std::sin(f) == sinf(f));
    CHECK(same_type<long double>(std::sin(l)) && std::sin(l) == sinl(l));
    CHECK(same_type<double>(std::sin(i)) && std::sin(i) == sin(3.0));
    CHECK(same_type<float>(std::pow(f, f)) && std::pow(f, f) == powf(f, f));
    CHECK(same_type<double>(std::pow(d, i)) && std::pow(2, i) == 8);
    CHECK(same_type<long double>(std::fma(l, l, l)) && std::fma(l, l, l) == fmal(l, l, l));
    CHECK(std::cbrt(-27) == -3 && std::lround(2.5f) == 3 && std::llrint(l) == 1);
    CHECK(same_type<float>(std::abs(-f)) && std::abs(-d) == d && std::abs(-i) == i);
    int e;
    CHECK(std::frexp(f, &e) == 0.75f && e == 0 && std::ldexp(l, 2) == 3);
    CHECK(std::tgamma(5) == 24 && std::erf(0) == 0 && std::hypot(3, 4) == 5);
    // The functions with an int, long or pointer beside the floating parameter, and fma, take
    // an integer as a double too.
    int q;
    CHECK(std::frexp(12, &e) == 0.75 && e == 4 && std::ldexp(i, 2) == 12 &&
          std::scalbn(i, 2) == 12);
    CHECK(std::scalbln(i, 1L) == 6 && std::ilogb(8) == 3 && std::remquo(7, 2, &q) == -1 && q == 4);
    CHECK(std::lround(i) == 3 && std::lrint(i) == 3 && std::llround(i) == 3 && std::llrint(i) == 3);
    CHECK(same_type<double>(std::fma(i, 2, 1)) && std::fma(i, 2, 1) == 7);
    CHECK(same_type<double>(std::nexttoward(1, 2.0L)) && std::nexttoward(1, 2.0L) == 1 + 0x1p-52);
    // Mixed arguments are taken as the widest of them and double: long double when one is.
    long double above = 1 + 0x1p-60L;
    CHECK(same_type<long double>(std::fmax(1, above)) && std::fmax(1, above * vi / 3) == above);
    CHECK(same_type<long double>(std::pow(l, d)) && std::pow(l, d) == powl(l, 0.75L));
    CHECK(std::fdim(above, d + 0.25) == 0x1p-60L && std::nextafter(l + 0.25L, 2.0) == 1 + 0x1p-63L);
    CHECK(same_type<long double>(std::fma(l, d, i)) && std::fma(l, d, i) == fmal(l, l, 3));
    CHECK(same_type<double>(std::atan2(f, i)) && std::hypot(f, 1.0) == hypot(0.75, 1));

    double nan_ = std::nan(""), inf = HUGE_VAL;
    CHECK(std::isnan(nan_) && !std::isnan(d) && std::isnan(static_cast<float>(nan_)) &&
          !std::isnan(i) && isnan(nan_));
    CHECK(std::isinf(-inf) && std::isfinite(l) && std::isnormal(f) && !std::isnormal(0.0f));
    CHECK(std::signbit(-0.0) && !std::signbit(i) && signbit(-l));
    CHECK(std::fpclassify(inf) == FP_INFINITE && std::fpclassify(i) == FP_NORMAL &&
          std::fpclassify(0x1p-16440L) == FP_SUBNORMAL && fpclassify(0.0f) == FP_ZERO);
    CHECK(std::isless(i, 4.5) && !std::isless(nan_, 1) && std::isunordered(nan_, i) &&
          std::islessgreater(f, d + 1) && isgreater(d, f - 1));
    return check_done();
}
