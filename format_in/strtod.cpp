// Text to floating values: strtod and atof. The value is built in the x87 80-bit extended format
// (64-bit significand) and rounded to double once, when it is delivered.
//
// The method: the integer part i and the fraction f, each by the chain v = v * 10 + d; the
// fraction's scale s and the exponent's power p by the chain 1, 10, 100, ..., each product
// rounded to extended; the value i + f / s, then multiplied or divided by p. The code below
// gives the same bits with fewer x87 steps: digits are gathered as integers while the chain is
// exact, and the power chain is read from a table of its own values.
#include <stdlib.h>
#include "format_in/scan.h"

namespace {

using extended = long double;

static_assert(sizeof(extended) == 12 && __LDBL_MANT_DIG__ == 64, "long double is the x87 format");

// The power chain: exact up to 10 to the 27th (5 to the 27th still fits 64 bits), then every
// product is rounded. Beyond the exact part the table keeps every 16th value up to 10 to the
// 347th, past the range of a double, and the steps in between are multiplied out.
constexpr unsigned exact_powers = 28;
constexpr unsigned stride = 16;
constexpr unsigned checkpoints = 21;

struct power_table {
    extended exact[exact_powers];
    extended checkpoint[checkpoints]; // 10 ** (27 + 16 j) as the chain gives it
};

constexpr power_table make_powers() {
    power_table t{};
    extended p = 1;
    for (unsigned k = 0, j = 0; j < checkpoints; ++k) {
        if (k < exact_powers) t.exact[k] = p;
        if (k >= exact_powers - 1 && (k - (exact_powers - 1)) % stride == 0) t.checkpoint[j++] = p;
        p *= 10;
    }
    return t;
}

constexpr power_table powers = make_powers();

static_assert(powers.exact[27] == 1e27L && powers.checkpoint[0] == 1e27L);
// Rounded products, as an exact model of the x87 rounding gives them: the compiler must
// compute the table as the processor would.
static_assert(powers.checkpoint[2] == 0x1.fdca16e04b86d41p+195L);
static_assert(powers.checkpoint[20] == 0x1.a27d68c8d288eadp+1152L);

// The chain's value after n steps. Once infinite it stays infinite, so the steps beyond the
// 5000th, where it certainly is, need not be taken.
[[gnu::always_inline]] inline extended chain_power(unsigned n) {
    if (n < exact_powers) return powers.exact[n];
    unsigned j = (n - (exact_powers - 1)) / stride;
    if (j >= checkpoints) j = checkpoints - 1;
    extended p = powers.checkpoint[j];
    unsigned steps = n - (exact_powers - 1) - j * stride;
    if (steps > 5000) steps = 5000;
    while (steps--) p *= 10;
    return p;
}

bool is_digit(unsigned char c) {
    return _scan_class(c) & _CT_DIGIT;
}

// Digits d1 d2 ... dk at p as the chain v = v * 10 + d; count becomes k and p moves past
// them. The chain is exact while v stays below 2 to the 64th, so the first 18 digits are
// gathered in two 32-bit parts and joined by one exact multiplication. Digits past the first
// limit are passed over.
[[gnu::always_inline]] inline extended digits(const unsigned char *&p, unsigned &count,
                                              unsigned limit) {
    const unsigned char *q = p;
    unsigned high = 0, n = 0;
    for (; n < 9 && is_digit(*q); ++q, ++n) high = high * 10 + (*q - '0');
    extended v = static_cast<int>(high);
    if (is_digit(*q)) {
        unsigned low = 0, k = 0;
        for (; k < 9 && is_digit(*q); ++q, ++k) low = low * 10 + (*q - '0');
        v = v * powers.exact[k] + static_cast<int>(low);
        n += k;
        for (; is_digit(*q); ++q) {
            if (n == limit) continue;
            v = v * 10 + (*q - '0');
            ++n;
        }
    }
    p = q;
    count = n;
    return v;
}

constexpr unsigned unlimited = ~0u;

// 10 to the 4932nd is the largest power of ten below the extended format's infinity (about
// 1.19 times 10 to the 4932nd). A longer fraction would make its scale infinite and f / s
// either 0 or, once f is infinite too, not a number; its further digits are far below
// anything a double can hold.
constexpr unsigned fraction_limit = 4932;

} // namespace

double strtod(const char *s, char **end) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    // The sign is applied at the end: negation is exact, so -(i + f / s) is -i + -(f / s).
    unsigned count;
    extended value = digits(p, count, unlimited);
    if (*p == '.') {
        ++p;
        extended f = digits(p, count, fraction_limit);
        value += f / chain_power(count);
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool down = *p == '-';
        if (down || *p == '+') ++p;
        // The chain is infinite long before 100000 steps: a larger count changes nothing.
        unsigned n = 0;
        for (; is_digit(*p); ++p) {
            if (n < 100000) n = n * 10 + (*p - '0');
        }
        // Zero stays zero (with its sign) even when the power has become infinite.
        if (value != 0) {
            extended power = chain_power(n);
            value = down ? value / power : value * power;
        }
    }
    if (end) *end = const_cast<char *>(reinterpret_cast<const char *>(p));
    volatile double rounded = static_cast<double>(negative ? -value : value);
    return rounded;
}

double atof(const char *s) {
    return strtod(s, nullptr);
}
