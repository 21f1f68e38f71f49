// One directive with its flags, width, precision and length: the integer, floating and string
// conversions with their fill, and the letters that the engine also knows.
#include <ctype.h>
#include <velt/format_in.h>
#include "format.h"

namespace {

struct settings {
    bool left;
    bool plus;
    bool space;
    bool alternate;
    bool zero;
    bool is_short; // "h": integers are narrowed to 16 bits
    int width;
    int precision; // negative: none
};

bool is_digit(char c) {
    return _ct_class[static_cast<unsigned char>(c)] & _CT_DIGIT;
}

// Accumulates modulo 2 to the 32nd, as every conversion of the library does.
int take_number(const char *&f, unsigned start) {
    unsigned n = start;
    for (; is_digit(*f); ++f) n = n * 10 + static_cast<unsigned>(*f - '0');
    return static_cast<int>(n);
}

void parse(settings &d, const char *&f, va_list &ap) {
    d = settings{};
    d.precision = -1;
    unsigned width = 0;
    for (;; ++f) {
        char c = *f;
        if (c == '-') {
            d.left = true;
        } else if (c == '+') {
            d.plus = true;
        } else if (c == ' ') {
            d.space = true;
        } else if (c == '#') {
            d.alternate = true;
        } else if (c == '0') {
            d.zero = true;
        } else if (c == '*') {
            int w = va_arg(ap, int);
            if (w < 0) d.left = true;
            width = w < 0 ? 0u - static_cast<unsigned>(w) : static_cast<unsigned>(w);
        } else {
            break;
        }
    }
    if (d.left) d.zero = false;
    d.width = take_number(f, width);
    if (*f == '.') {
        ++f;
        if (*f == '*') {
            d.precision = va_arg(ap, int);
            ++f;
        } else {
            d.precision = take_number(f, 0);
        }
    }
    if (*f == 'h') {
        d.is_short = true;
        ++f;
    } else if (*f == 'l' || *f == 'L') {
        ++f;
    }
}

// Spaces or zeros that bring length characters up to the width.
size_t fill_for(const settings &d, size_t length) {
    return d.width > 0 && static_cast<size_t>(d.width) > length ? d.width - length : 0;
}

void put_integer(fmt_sink &out, const settings &d, char letter, va_list &ap) {
    unsigned v = va_arg(ap, unsigned);
    bool negative = false;
    bool is_signed = letter == 'd' || letter == 'i';
    if (is_signed) {
        int s = d.is_short ? static_cast<short>(v) : static_cast<int>(v);
        negative = s < 0;
        v = negative ? 0u - static_cast<unsigned>(s) : static_cast<unsigned>(s);
    } else if (d.is_short && letter != 'p') {
        v = static_cast<unsigned short>(v);
    }

    char area[12];
    char *end = area + sizeof area;
    char *p = end;
    if (letter == 'o') {
        for (; v; v >>= 3) *--p = static_cast<char>('0' + (v & 7));
    } else if (letter == 'x' || letter == 'X' || letter == 'p') {
        const char *hex = letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        for (; v; v >>= 4) *--p = hex[v & 15];
    } else {
        p = fmt_decimal(v, end);
    }
    size_t digits = end - p;
    size_t precision = letter == 'p' ? 8 : d.precision < 0 ? 1 : d.precision;
    size_t zeros = precision > digits ? precision - digits : 0;

    char head[3];
    size_t head_len = 0;
    if (d.alternate && _ct_toupper[static_cast<unsigned char>(letter)] == 'X') {
        head[head_len++] = '0';
        head[head_len++] = 'x';
    }
    // "+" wins over the space.
    char sign = negative ? '-' : d.plus ? '+' : d.space ? ' ' : 0;
    if (sign) head[head_len++] = sign;

    // The prefix does not count toward the width: a field with "0x" is two characters wider.
    size_t fill = fill_for(d, (sign != 0) + zeros + digits);
    if (!d.left && !d.zero) out.put_fill(' ', fill);
    out.put_chars(head, head_len);
    if (d.zero) zeros += fill;
    out.put_fill('0', zeros);
    out.put_chars(p, digits);
    if (d.left) out.put_fill(' ', fill);
}

void put_floating(fmt_sink &out, const settings &d, char letter, va_list &ap) {
    double v = va_arg(ap, double);
    char flag = d.plus ? '+' : d.space ? ' ' : 0;
    int precision = d.precision < 0 ? 6 : d.precision;
    if (!out.stream) {
        fmt_text t(out.buf);
        size_t n = fmt_float_write(t, v, letter, d.width, precision, flag);
        out.buf += n;
        out.count += n;
        return;
    }
    char area[_FMT_FLOAT_AREA];
    fmt_text t(out.stream, area);
    out.count += fmt_float_write(t, v, letter, d.width, precision, flag);
    t.finish();
}

void put_string(fmt_sink &out, const settings &d, va_list &ap) {
    const char *s = va_arg(ap, const char *);
    if (!s) s = "(null)";
    size_t n;
    if (d.precision > 0) {
        const char *nul = static_cast<const char *>(memchr(s, 0, d.precision));
        n = nul ? nul - s : d.precision;
    } else if (d.precision == 0) {
        n = 0;
    } else {
        n = strlen(s);
    }
    size_t fill = fill_for(d, n);
    if (!d.left) out.put_fill(' ', fill);
    out.put_string(s, n);
    if (d.left) out.put_fill(' ', fill);
}

} // namespace

int _fmt_directive(const char **format, FILE *stream, char *buffer, va_list *ap, int count) {
    settings d;
    const char *f = *format;
    parse(d, f, *ap);
    *format = f;
    fmt_sink out{stream, buffer, 0};
    switch (char letter = *f) {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
    case 'p':
        put_integer(out, d, letter, *ap);
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        put_floating(out, d, letter, *ap);
        break;
    case 's':
        put_string(out, d, *ap);
        break;
    case 'c':
        out.put(va_arg(*ap, int));
        break;
    case 'n':
        // A short's two bytes only: four would overwrite whatever follows it.
        if (d.is_short)
            *va_arg(*ap, short *) = static_cast<short>(count);
        else
            *va_arg(*ap, int *) = count;
        break;
    case '%':
        out.put('%');
        break;
    }
    return static_cast<int>(out.count);
}
