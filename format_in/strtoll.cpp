// Text to 64-bit integers by ISO C 1999's rules: strtoll, strtoull, strtoimax and strtoumax.
// Unlike strtol they take a sign directly before the digits, a 0x prefix only at the start, only
// digits below the base, and saturate with ERANGE instead of wrapping.
#include <errno.h>
#include <inttypes.h>
#include <stdlib.h>
#include "format_in/scan.h"

namespace {

using u64 = unsigned long long;

// The value of c as a digit, 36 or more when it is none.
inline unsigned digit_value(unsigned char c) {
    unsigned bits = _scan_class(c);
    if (bits & _CT_DIGIT) return c - '0';
    if (bits & _CT_ALPHA) return static_cast<unsigned>(_ct_toupper[c] - 55);
    return 36;
}

// acc * base + d, or false when that does not fit 64 bits: two 32-bit products.
inline bool mul_add(u64 &acc, unsigned base, unsigned d) {
    u64 low = static_cast<u64>(static_cast<unsigned>(acc)) * base + d;
    u64 high = static_cast<u64>(static_cast<unsigned>(acc >> 32)) * base + (low >> 32);
    if (high >> 32) return false;
    acc = high << 32 | static_cast<unsigned>(low);
    return true;
}

struct magnitude {
    u64 value;
    bool negative;
    bool overflow;
};

// The subject sequence at s; end gets the first character not used, s itself when there is no
// number (also for a base other than 0 and 2 to 36).
magnitude convert(const char *s, char **end, int base) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    magnitude m{0, *p == '-', false};
    if (*p == '-' || *p == '+') ++p;
    const unsigned char *digits = nullptr;
    if (base == 0 || base == 16) {
        // 0x counts as a prefix only with a hexadecimal digit after it; otherwise the 0 alone
        // is the number.
        if (p[0] == '0' && (p[1] | 0x20) == 'x' && digit_value(p[2]) < 16) {
            p += 2;
            base = 16;
        } else if (base == 0) {
            base = p[0] == '0' ? 8 : 10;
        }
    }
    if (base >= 2 && base <= 36) {
        unsigned b = static_cast<unsigned>(base);
        for (unsigned d; (d = digit_value(*p)) < b; ++p) {
            if (!m.overflow && !mul_add(m.value, b, d)) m.overflow = true;
            digits = p + 1;
        }
    }
    if (end) *end = const_cast<char *>(digits ? reinterpret_cast<const char *>(digits) : s);
    return m;
}

long long to_signed(const magnitude &m) {
    constexpr u64 most = ~0ull >> 1; // LLONG_MAX
    if (m.overflow || m.value > most + m.negative) {
        errno = ERANGE;
        return m.negative ? -static_cast<long long>(most) - 1 : static_cast<long long>(most);
    }
    return static_cast<long long>(m.negative ? 0 - m.value : m.value);
}

u64 to_unsigned(const magnitude &m) {
    if (m.overflow) {
        errno = ERANGE;
        return ~0ull;
    }
    // A minus sign negates in the unsigned type, as ISO C says.
    return m.negative ? 0 - m.value : m.value;
}

} // namespace

long long strtoll(const char *s, char **end, int base) {
    return to_signed(convert(s, end, base));
}

unsigned long long strtoull(const char *s, char **end, int base) {
    return to_unsigned(convert(s, end, base));
}

// intmax_t and uintmax_t are long long and unsigned long long.
intmax_t strtoimax(const char *s, char **end, int base) {
    return to_signed(convert(s, end, base));
}

uintmax_t strtoumax(const char *s, char **end, int base) {
    return to_unsigned(convert(s, end, base));
}
