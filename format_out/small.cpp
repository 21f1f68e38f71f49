// The small printf family's engine, built for size: the rules of format.h without the floating
// conversions. Every directive goes through the one parse, and every field goes out a run at a
// time through the writer, so that the text, the count and the stream's traffic are those of
// the standard engine; a floating directive takes its argument and writes nothing.
#include "format.h"

namespace {

// The digits of v in base 8, 10 or 16 (upper-case letters unless the letter is x), written
// backwards so that they end just before end; returns the first. Zero gives no digit. Each digit
// divides the high word, then the remainder and the low word, in one divl each: no 64-bit
// division routine.
char *put_digits(unsigned long long v, unsigned base, char letter, char *end) {
    unsigned hi = static_cast<unsigned>(v >> 32), lo = static_cast<unsigned>(v);
    while (hi | lo) {
        unsigned r = hi % base;
        hi /= base;
        __asm__("divl %4" : "=a"(lo), "=d"(r) : "0"(lo), "1"(r), "rm"(base));
        *--end = static_cast<char>(r < 10 ? '0' + r : r - 10 + (letter == 'x' ? 'a' : 'A'));
    }
    return end;
}

void put_integer(fmt_sink &out, const fmt_settings &d, char letter, va_list &ap) {
    bool is_signed = letter == 'd' || letter == 'i';
    unsigned long long v;
    if (fmt_is_wide(d.size)) {
        v = va_arg(ap, unsigned long long);
    } else {
        unsigned w = fmt_narrow(va_arg(ap, unsigned), d, letter, is_signed);
        v = is_signed ? static_cast<unsigned long long>(static_cast<int>(w)) : w;
    }
    bool negative = is_signed && static_cast<long long>(v) < 0;
    if (negative) v = 0 - v;
    unsigned base = letter == 'o' ? 8 : letter == 'x' || letter == 'X' || letter == 'p' ? 16 : 10;
    char area[24];
    char *end = area + sizeof area;
    fmt_field f;
    f.digits = put_digits(v, base, letter, end);
    fmt_lay_out(f, d, letter, negative, end - f.digits);
    fmt_put_field(out, f);
}

} // namespace

int fmt_small_run(const char *f, va_list ap, fmt_sink &out) {
    for (char c; !out.failed() && (c = *f); ++f) {
        if (c != '%') {
            out.put(c);
            continue;
        }
        fmt_settings d;
        fmt_parse(d, ++f, ap);
        unsigned before = out.count;
        switch (char letter = *f) {
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
        case 'p':
            put_integer(out, d, letter, ap);
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (d.size == fmt_L)
                va_arg(ap, long double);
            else
                va_arg(ap, double);
            break;
        case 's':
            fmt_put_text(out, d, ap);
            break;
        case 'c':
            out.put(va_arg(ap, int));
            break;
        case 'n':
            fmt_store_count(d, ap, static_cast<int>(before));
            break;
        case '%':
            out.put('%');
            break;
        case '\0': // the format ends inside the directive
            return out.result();
        }
        out.grown(before);
    }
    return out.result();
}
