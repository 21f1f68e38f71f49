// Text to integers: strtoul and strtol with their base rules. Nothing is checked for overflow:
// the accumulator wraps modulo 2 to the 32nd.
#include <stdlib.h>
#include "format_in/scan.h"

namespace {

// The number at p, after white space: the accumulator, and end past the number, or null when
// no digit was taken (a sign or an x alone is no number).
[[gnu::always_inline]] inline unsigned long convert(const unsigned char *p,
                                                    const unsigned char *&end, int base) {
    p = _scan_skip_space(p);
    const unsigned char *first = p;
    scan_base b{static_cast<unsigned>(base), false};
    unsigned long acc = 0;
    for (;; ++p) {
        int v = _scan_int_step(*p, b, true);
        if (v == scan_int_end) break;
        if (v != scan_int_skip) acc = acc * b.base + static_cast<unsigned>(v);
    }
    end = p;
    // Only a value of 0 can come from x alone: then look back for a digit.
    if (acc == 0) {
        const unsigned char *q = first;
        while (q != p && (*q | 0x20) == 'x') ++q;
        if (q == p) end = nullptr;
    }
    return acc;
}

void set_end(char **end, const char *s, const unsigned char *p) {
    if (end) *end = const_cast<char *>(p ? reinterpret_cast<const char *>(p) : s);
}

} // namespace

unsigned long strtoul(const char *s, char **end, int base) {
    const unsigned char *p;
    unsigned long v = convert(reinterpret_cast<const unsigned char *>(s), p, base);
    set_end(end, s, p);
    return v;
}

long strtol(const char *s, char **end, int base) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    unsigned long v = convert(p, p, base);
    set_end(end, s, p);
    return static_cast<long>(negative ? 0 - v : v);
}
