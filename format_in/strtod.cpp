// Text to floating values: strtod and atof. The value is built in the x87 80-bit extended format
// (64-bit significand) and rounded to double once, when it is delivered.
#include <stdlib.h>
#include "format_in/scan.h"

namespace {

using extended = long double;

static_assert(sizeof(extended) == 12 && __LDBL_MANT_DIG__ == 64, "long double is the x87 format");

bool is_digit(unsigned char c) {
    return _scan_class(c) & _CT_DIGIT;
}

// Digits d1 d2 ... dk as the chain v = v * 10 + d in extended precision; count is k. Nine
// digits always fit 32 bits, and every step of the chain is exact while the value stays below
// 2 to the 64th, so the first nine are gathered as an integer and converted once: the same
// value, fewer x87 steps. Digits past the first limit are passed over.
extended digits(const unsigned char *&p, unsigned &count, unsigned limit) {
    unsigned u = 0, n = 0;
    for (; n < 9 && is_digit(*p); ++p, ++n) u = u * 10 + (*p - '0');
    extended v = static_cast<int>(u);
    for (; is_digit(*p); ++p) {
        if (n == limit) continue;
        v = v * 10 + (*p - '0');
        ++n;
    }
    count = n;
    return v;
}

constexpr unsigned unlimited = ~0u;

// 10 to the 4931st is the largest power of ten below the extended format's infinity. A longer
// fraction would make both f and its scale infinite, and their quotient not a number; its
// further digits are far below anything a double can hold.
constexpr unsigned fraction_limit = 4931;

// The infinity of the extended format, the bound where the power loop ends.
constexpr extended huge = __builtin_huge_vall();

} // namespace

double strtod(const char *s, char **end) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    extended sign = 1;
    if (*p == '-') {
        sign = -1;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    unsigned count;
    extended value = sign * digits(p, count, unlimited);
    if (*p == '.') {
        ++p;
        extended f = digits(p, count, fraction_limit);
        extended scale = 1;
        while (count--) scale *= 10;
        value += sign * (f / scale);
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negative = *p == '-';
        if (negative || *p == '+') ++p;
        extended n = digits(p, count, unlimited);
        extended power = 1;
        while (n > 0 && power != huge) {
            power *= 10;
            n -= 1;
        }
        // Zero stays zero (with its sign) even when the power has become infinite.
        if (value != 0) value = negative ? value / power : value * power;
    }
    if (end) *end = const_cast<char *>(reinterpret_cast<const char *>(p));
    volatile double rounded = static_cast<double>(value);
    return rounded;
}

double atof(const char *s) {
    return strtod(s, nullptr);
}
