// The formatter's own helpers: the digits of integers, the floating conversion, the rules of a
// directive and the engines. The writer that a run writes through is in sink.h.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <velt/format_out.h>
#include "sink.h"

// "00" to "99": two decimal digits per division.
struct fmt_pairs {
    char text[200];
    constexpr fmt_pairs() : text() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
inline constexpr fmt_pairs fmt_digit_pairs;

struct fmt_powers {
    unsigned of_ten[10];
    constexpr fmt_powers() : of_ten() {
        unsigned p = 1;
        for (unsigned &v : of_ten) {
            v = p;
            p *= 10;
        }
    }
};
inline constexpr fmt_powers fmt_powers_of_ten;

// The number of decimal digits of v; none for zero.
static inline size_t fmt_decimal_length(unsigned v) {
    if (!v) return 0;
    // bits * 1233 / 4096 is bits * log10(2), one below the digit count or equal to it.
    unsigned t = static_cast<unsigned>(32 - __builtin_clz(v)) * 1233 >> 12;
    return t + (v >= fmt_powers_of_ten.of_ten[t]);
}

// The decimal digits of v, written backwards so that they end just before end; returns the
// first. Zero gives no digit. Division by 100 is a multiplication: no 64-bit division here.
static inline char *fmt_decimal(unsigned v, char *end) {
    char *p = end;
    while (v >= 100) {
        unsigned q = v / 100;
        const char *pair = fmt_digit_pairs.text + 2 * (v - q * 100);
        p -= 2;
        p[0] = pair[0];
        p[1] = pair[1];
        v = q;
    }
    if (v >= 10) {
        p -= 2;
        p[0] = fmt_digit_pairs.text[2 * v];
        p[1] = fmt_digit_pairs.text[2 * v + 1];
    } else if (v) {
        *--p = static_cast<char>('0' + v);
    }
    return p;
}

// A floating conversion: width - length spaces when the width is larger, the sign ("-" for a
// negative value, otherwise flag unless it is 0), then the number.
void fmt_put_float(fmt_sink &out, double value, int letter, int width, int precision, char flag);

// The rules of one directive, which both engines follow: the standard one (fmt_directive) and the
// small family's (fmt_small_run), which is built for size and has no floating conversion.

// The length modifiers, in three groups: those of 32-bit types like int on i386 ("L" gives the
// floating conversions a long double and changes no integer), the narrow ones, the wide ones.
enum fmt_length : unsigned char {
    fmt_plain,
    fmt_l,
    fmt_z,
    fmt_t,
    fmt_L,
    fmt_hh,
    fmt_h,
    fmt_ll,
    fmt_j
};

struct fmt_settings {
    bool left;
    bool plus;
    bool space;
    bool alternate;
    bool zero;
    fmt_length size;
    int width;
    int precision; // negative: none
};

static inline bool fmt_is_wide(fmt_length n) {
    return n >= fmt_ll;
}

// The digits of the character classes, without linking the class table.
static inline bool fmt_is_digit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Accumulates modulo 2 to the 32nd, as every conversion of the library does.
static inline int fmt_take_number(const char *&f, unsigned start) {
    unsigned n = start;
    for (; fmt_is_digit(*f); ++f) n = n * 10 + static_cast<unsigned>(*f - '0');
    return static_cast<int>(n);
}

// The flags, width, precision and length of the directive at f (just after its "%"); f is left
// on the conversion letter, or where the parse stopped.
static inline void fmt_parse(fmt_settings &d, const char *&f, va_list &ap) {
    d = fmt_settings{};
    d.precision = -1;
    unsigned width = 0;
    for (;; ++f) {
        switch (*f) {
        case '-':
            d.left = true;
            continue;
        case '+':
            d.plus = true;
            continue;
        case ' ':
            d.space = true;
            continue;
        case '#':
            d.alternate = true;
            continue;
        case '0':
            d.zero = true;
            continue;
        case '*': {
            int w = va_arg(ap, int);
            if (w < 0) d.left = true;
            width = w < 0 ? 0u - static_cast<unsigned>(w) : static_cast<unsigned>(w);
            continue;
        }
        }
        break;
    }
    if (d.left) d.zero = false;
    d.width = fmt_take_number(f, width);
    if (*f == '.') {
        ++f;
        if (*f == '*') {
            d.precision = va_arg(ap, int);
            ++f;
        } else {
            d.precision = fmt_take_number(f, 0);
        }
    }
    switch (*f) {
    case 'h':
        d.size = *++f == 'h' ? (++f, fmt_hh) : fmt_h;
        break;
    case 'l':
        d.size = *++f == 'l' ? (++f, fmt_ll) : fmt_l;
        break;
    case 'j':
        d.size = fmt_j;
        ++f;
        break;
    case 'z':
        d.size = fmt_z;
        ++f;
        break;
    case 't':
        d.size = fmt_t;
        ++f;
        break;
    case 'L':
        d.size = fmt_L;
        ++f;
        break;
    }
}

// Spaces or zeros that bring length characters up to the width.
static inline size_t fmt_fill_for(const fmt_settings &d, size_t length) {
    return d.width > 0 && static_cast<size_t>(d.width) > length ? d.width - length : 0;
}

// The argument of an integer conversion that is not ll or j, as its length reads it: h and hh
// narrow it, except for %p.
static inline unsigned fmt_narrow(unsigned v, const fmt_settings &d, char letter, bool is_signed) {
    if (d.size >= fmt_hh && letter != 'p') [[unlikely]] {
        if (d.size == fmt_h)
            v = is_signed ? static_cast<short>(v) : static_cast<unsigned short>(v);
        else
            v = is_signed ? static_cast<signed char>(v) : static_cast<unsigned char>(v);
    }
    return v;
}

// An integer's field: spaces, the head ("0x" and the sign), zeros, the digits and spaces.
struct fmt_field {
    size_t before;
    char head[3];
    size_t head_len;
    size_t zeros;
    const char *digits;
    size_t digit_count;
    size_t after;
};

// The field of an integer conversion whose value has digits digits.
static inline void fmt_lay_out(fmt_field &f, const fmt_settings &d, char letter, bool negative,
                               size_t digits) {
    size_t precision = letter == 'p' ? 8 : d.precision < 0 ? 1 : d.precision;
    f.zeros = precision > digits ? precision - digits : 0;
    f.digit_count = digits;
    f.head_len = 0;
    if (d.alternate && (letter == 'x' || letter == 'X')) {
        f.head[f.head_len++] = '0';
        f.head[f.head_len++] = 'x';
    }
    // "+" wins over the space.
    char sign = negative ? '-' : d.plus ? '+' : d.space ? ' ' : 0;
    if (sign) f.head[f.head_len++] = sign;
    // The prefix does not count toward the width: a field with "0x" is two characters wider.
    size_t fill = fmt_fill_for(d, (sign != 0) + f.zeros + digits);
    f.before = d.left || d.zero ? 0 : fill;
    f.after = d.left ? fill : 0;
    if (d.zero) f.zeros += fill;
}

// The field a run at a time, for a field that does not fit in place.
void fmt_put_field(fmt_sink &out, const fmt_field &f);

// %s: up to the precision characters (mostly a few: counted here, which links no memchr), in
// a field of spaces.
static inline void fmt_put_text(fmt_sink &out, const fmt_settings &d, va_list &ap) {
    const char *s = va_arg(ap, const char *);
    if (!s) s = "(null)";
    size_t n = 0;
    if (d.precision < 0)
        n = strlen(s);
    else
        while (n < static_cast<size_t>(d.precision) && s[n]) ++n;
    size_t fill = fmt_fill_for(d, n);
    if (!d.left) out.put_fill(' ', fill);
    out.put_string(s, n);
    if (d.left) out.put_fill(' ', fill);
}

// %n: exactly the object the modifier names, as a wider store would overwrite what follows it.
static inline void fmt_store_count(const fmt_settings &d, va_list &ap, int count) {
    if (d.size == fmt_hh)
        *va_arg(ap, signed char *) = static_cast<signed char>(count);
    else if (d.size == fmt_h)
        *va_arg(ap, short *) = static_cast<short>(count);
    else if (fmt_is_wide(d.size))
        *va_arg(ap, long long *) = count;
    else
        *va_arg(ap, int *) = count;
}

// The engines: the standard one, whose short directives have paths of their own and every other
// directive goes to fmt_directive, and the small family's. fmt_directive leaves *format on its
// conversion letter, or where its parse stopped.
using fmt_runner = int (*)(const char *format, va_list ap, fmt_sink &out);
int fmt_run(const char *format, va_list ap, fmt_sink &out);
void fmt_directive(const char **format, fmt_sink &out, va_list *ap);
int fmt_small_run(const char *format, va_list ap, fmt_sink &out);
