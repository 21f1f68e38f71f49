// The formatter's own helpers: the digits of integers, the floating conversion and the engine's
// two parts. The writer that a run writes through is in sink.h.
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

// The floating conversion, or none: the small printf family runs without it, and a floating
// directive then takes its argument and writes nothing.
using fmt_float_part = void (*)(fmt_sink &, double, int, int, int, char);

// _fmt_engine and _fmt_directive, through the run's writer. The directive leaves *format on its
// conversion letter, or where its parse stopped.
int fmt_run(const char *format, va_list ap, fmt_sink &out, fmt_float_part put_float);
void fmt_directive(const char **format, fmt_sink &out, va_list *ap, fmt_float_part put_float);
