// Text to integers: strtoul and strtol with their base rules, and the shorthands atoi and atol.
// Nothing is checked for overflow: the accumulator wraps modulo 2 to the 32nd.
#include <stdlib.h>
#include "format_in/scan.h"

unsigned long strtoul(const char *s, char **end, int base) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    scan_base b{static_cast<unsigned>(base), false};
    unsigned long acc = 0;
    for (;; ++p) {
        int v = _scan_int_step(*p, b, true);
        if (v == scan_int_end) break;
        if (v != scan_int_skip) acc = acc * b.base + static_cast<unsigned>(v);
    }
    if (end) *end = const_cast<char *>(reinterpret_cast<const char *>(p));
    return acc;
}

long strtol(const char *s, char **end, int base) {
    const unsigned char *p = _scan_skip_space(reinterpret_cast<const unsigned char *>(s));
    bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    unsigned long v = strtoul(reinterpret_cast<const char *>(p), end, base);
    return static_cast<long>(negative ? 0 - v : v);
}

int atoi(const char *s) {
    return static_cast<int>(strtol(s, nullptr, 10));
}

long atol(const char *s) {
    return strtol(s, nullptr, 10);
}
