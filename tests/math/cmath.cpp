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
