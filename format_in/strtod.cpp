// Text to floating values: strtod, strtof and strtold. The value is built in the x87 80-bit
// extended format (64-bit significand) and rounded once, to the type asked for, when it is
// delivered.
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
// product is rounded. Beyond the exact part the table keeps every 4th value up to 10 to the
// 347th, past the range of a double, and the steps in between (at most three) are multiplied
// out: a table of every value would be four times the size for a few percent of speed.
constexpr unsigned exact_powers = 28;
constexpr unsigned stride = 4;
constexpr unsigned checkpoints = 81;

struct power_table {
    extended exact[exact_powers];
    extended checkpoint[checkpoints]; // 10 ** (27 + 4 j) as the chain gives it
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
static_assert(powers.checkpoint[8] == 0x1.fdca16e04b86d41p+195L);
static_assert(powers.checkpoint[80] == 0x1.a27d68c8d288eadp+1152L);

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

// The digits of the class table, without its load.
inline bool is_digit(unsigned c) {
    return c - '0' < 10;
}

// The leading decimal digits of the four bytes at q, which must be readable: their count and
// their value. A byte's top bit is set in w - 0x30 below 0x30 and from 0xb0, and in w + 0x46
// from 0x3a to 0xb9: in one of them for every byte that is not a digit. A borrow or a carry
// comes only out of a byte that is not a digit, so it never reaches the first of them. The
// count is found by branches, not by a bit scan: the processor then reads on at the place it
// predicts instead of waiting for the word. The digits, the first in the lowest byte, are moved
// to the top with zeros below them and joined by two multiplications: each byte gains ten
// times the one below it, which makes the pairs in bytes 1 and 3, and then the upper pair a
// hundred times the lower one.
[[gnu::always_inline]] inline unsigned four_digits(const unsigned char *q, unsigned &value) {
    unsigned w;
    __builtin_memcpy(&w, q, 4);
    unsigned d = w - 0x30303030u;
    unsigned other = (d | (w + 0x46464646u)) & 0x80808080u;
    unsigned k = 4;
    if (other & 0x80) {
        k = 0;
        d = 0;
    } else if (other & 0x8000) {
        k = 1;
        d <<= 24;
    } else if (other & 0x800000) {
        k = 2;
        d <<= 16;
    } else if (other) {
        k = 3;
        d <<= 8;
    }
    d = (d * (10 << 8 | 1) >> 8) & 0x00ff00ffu;
    value = d * (100 << 16 | 1) >> 16;
    return k;
}

constexpr unsigned small_powers[5] = {1, 10, 100, 1000, 10000};

// Up to nine digits at q as one integer; q moves past them. Words are read only where they lie
// in q's page, which holds the byte at q; near its end the digits are taken one at a time.
[[gnu::always_inline]] inline unsigned nine_digits(const unsigned char *&q, unsigned &value) {
    unsigned n, v;
    if ((reinterpret_cast<__UINTPTR_TYPE__>(q) & 4095) <= 4096 - 8) {
        n = four_digits(q, v);
        if (n == 4) {
            unsigned low, k = four_digits(q + 4, low);
            v = v * small_powers[k] + low;
            n += k;
            if (k == 4 && is_digit(q[8])) {
                v = v * 10 + (q[8] - '0');
                ++n;
            }
        }
        q += n;
    } else {
        v = 0;
        for (n = 0; n < 9 && is_digit(*q); ++q, ++n) v = v * 10 + (*q - '0');
    }
    value = v;
    return n;
}

// Digits d1 d2 ... dk at p as the chain v = v * 10 + d; count becomes k and p moves past
// them. The chain is exact while v stays below 2 to the 64th, so the first 18 digits are
// gathered in two 32-bit parts and joined by one exact multiplication. The first part goes by
// words; the second, which few numbers reach, one digit at a time, which keeps strtod smaller
// and costs no time.
[[gnu::always_inline]] inline extended digits(const unsigned char *&p, unsigned &count) {
    const unsigned char *q = p;
    unsigned high, n = nine_digits(q, high);
    extended v = static_cast<int>(high);
    if (n == 9 && is_digit(*q)) {
        unsigned low = 0, k = 0;
        for (; k < 9 && is_digit(*q); ++q, ++k) low = low * 10 + (*q - '0');
        v = v * powers.exact[k] + static_cast<int>(low);
        n += k;
        for (; is_digit(*q); ++q, ++n) v = v * 10 + (*q - '0');
    }
    p = q;
    count = n;
    return v;
}

// 10 to the 4932nd is the largest power of ten below the extended format's infinity (about
// 1.19 times 10 to the 4932nd). Up to it the chains stay finite and the method gives the value
// of the digits; a longer fraction would make its scale infinite, a longer exponent its power.
constexpr unsigned chain_limit = 4932;

// A number whose chains would not stay finite: its first 18 significant digits, a 1 after them
// when any later digit is not 0 (so that the rounding still sees them), times the power of ten
// that the other digits and the exponent make. Digits are taken from p to end, the point
// among them.
extended long_decimal(const unsigned char *p, const unsigned char *end, long long exponent) {
    unsigned long long d = 0;
    unsigned kept = 0;
    bool point = false, rest = false;
    for (; p != end; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        exponent -= point;
        if (kept == 18) {
            ++exponent;
            rest |= *p != '0';
        } else if (kept || *p != '0') {
            d = d * 10 + (*p - '0');
            ++kept;
        }
    }
    if (d == 0) return 0;
    extended v = static_cast<long long>(d);
    if (rest) {
        v = v * 10 + 1;
        --exponent;
    }
    // Beyond 10 to the 100000th either way the power is infinite, the value 0 or infinite.
    unsigned n = exponent < 0 ? (exponent < -100000 ? 100000 : static_cast<unsigned>(-exponent))
                              : (exponent > 100000 ? 100000 : static_cast<unsigned>(exponent));
    if (exponent >= 0) return v * chain_power(n);
    // Two divisions past 10 to the 4932nd, where the power would be infinite: the quotient may
    // still be one of the extended format's subnormals, which strtold delivers.
    if (n > chain_limit) {
        v /= chain_power(chain_limit);
        n -= chain_limit;
    }
    return v / chain_power(n);
}

// The number at s with its sign, in extended precision; end as strtod sets it.
[[gnu::always_inline]] inline extended read_decimal(const char *s, char **end) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    const unsigned char *first = p;
    // The sign is applied at the end: negation is exact, so -(i + f / s) is -i + -(f / s).
    unsigned whole, places = 0;
    extended value = digits(p, whole);
    if (*p == '.') {
        const unsigned char *q = p + 1;
        extended f = digits(q, places);
        if (whole + places) {
            p = q;
            if (places <= chain_limit) value += f / chain_power(places);
        }
    }
    if (whole + places == 0) {
        // No number: nothing is used, not even the white space or the sign.
        if (end) *end = const_cast<char *>(s);
        return 0;
    }
    const unsigned char *last = p;
    // An exponent letter, and its sign, belong to the number only when a digit follows.
    unsigned n = 0;
    bool down = false;
    if ((*p | 0x20) == 'e') {
        const unsigned char *q = p + 1;
        down = *q == '-';
        if (down || *q == '+') ++q;
        if (is_digit(*q)) {
            // The exponent saturates past 10 to the 9th: only a text of a billion digits could
            // bring such a value back into range.
            for (; is_digit(*q); ++q) {
                if (n < 100000000) n = n * 10 + (*q - '0');
            }
            p = q;
        }
    }
    // One test for the common case: when none of the three reaches 4096, none passes the limit.
    static_assert(chain_limit < 8192);
    if (__builtin_expect((whole | places | n) >= 4096, 0) &&
        (places > chain_limit || n > chain_limit || __builtin_isinf(value))) {
        value = long_decimal(first, last, down ? -static_cast<long long>(n) : n);
    } else if (n && value != 0) {
        // Zero stays zero (with its sign).
        extended power = chain_power(n);
        value = down ? value / power : value * power;
    }
    if (end) *end = const_cast<char *>(reinterpret_cast<const char *>(p));
    return negative ? -value : value;
}

} // namespace

// Each rounds the extended value once: the conversion to the type is a store and a load of the
// x87 register in standard C++, not left in extended precision.
double strtod(const char *s, char **end) {
    return static_cast<double>(read_decimal(s, end));
}

float strtof(const char *s, char **end) {
    return static_cast<float>(read_decimal(s, end));
}

long double strtold(const char *s, char **end) {
    return read_decimal(s, end);
}
