// One directive with its flags, width, precision and length: the integer, floating and string
// conversions with their fill, and the letters that the engine also knows.
#include "format.h"

namespace {

struct settings {
    bool left;
    bool plus;
    bool space;
    bool alternate;
    bool zero;
    bool is_short;       // "h": integers are narrowed to 16 bits
    bool is_long_double; // "L": the floating conversions take a long double
    int width;
    int precision; // negative: none
};

// The digits of the character classes, without linking the class table.
bool is_digit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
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
    } else if (*f == 'l') {
        ++f;
    } else if (*f == 'L') {
        d.is_long_double = true;
        ++f;
    }
}

// Spaces or zeros that bring length characters up to the width.
size_t fill_for(const settings &d, size_t length) {
    return d.width > 0 && static_cast<size_t>(d.width) > length ? d.width - length : 0;
}

// How a letter writes its digits: three or four bits per digit, or decimal (shift 0).
struct base {
    unsigned shift;
    const char *digits;
};

base base_of(char letter) {
    if (letter == 'o') return {3, nullptr};
    if (letter == 'x') return {4, "0123456789abcdef"};
    if (letter == 'X' || letter == 'p') return {4, "0123456789ABCDEF"};
    return {0, nullptr};
}

size_t digit_count(unsigned v, base b) {
    if (!b.shift) return fmt_decimal_length(v);
    if (!v) return 0;
    return (31 - static_cast<unsigned>(__builtin_clz(v))) / b.shift + 1;
}

// The digits of v, written backwards so that they end just before end; returns the first.
// Zero gives no digit.
char *put_digits(unsigned v, base b, char *end) {
    if (!b.shift) return fmt_decimal(v, end);
    if (b.shift == 3)
        for (; v; v >>= 3) *--end = static_cast<char>('0' + (v & 7));
    else
        for (; v; v >>= 4) *--end = b.digits[v & 15];
    return end;
}

void put_integer(fmt_sink &out, const settings &d, char letter, va_list &ap) {
    unsigned v = va_arg(ap, unsigned);
    bool negative = false;
    if (letter == 'd' || letter == 'i') {
        int s = d.is_short ? static_cast<short>(v) : static_cast<int>(v);
        negative = s < 0;
        v = negative ? 0u - static_cast<unsigned>(s) : static_cast<unsigned>(s);
    } else if (d.is_short && letter != 'p') {
        v = static_cast<unsigned short>(v);
    }
    base b = base_of(letter);
    size_t digits = digit_count(v, b);
    size_t precision = letter == 'p' ? 8 : d.precision < 0 ? 1 : d.precision;
    size_t zeros = precision > digits ? precision - digits : 0;

    char head[3];
    size_t head_len = 0;
    if (d.alternate && (letter == 'x' || letter == 'X')) {
        head[head_len++] = '0';
        head[head_len++] = 'x';
    }
    // "+" wins over the space.
    char sign = negative ? '-' : d.plus ? '+' : d.space ? ' ' : 0;
    if (sign) head[head_len++] = sign;

    // The prefix does not count toward the width: a field with "0x" is two characters wider.
    size_t fill = fill_for(d, (sign != 0) + zeros + digits);
    size_t before = d.left || d.zero ? 0 : fill;
    size_t after = d.left ? fill : 0;
    if (d.zero) zeros += fill;
    size_t total = before + head_len + zeros + digits + after;

    if (char *p = out.place(total)) {
        p = fmt_fill(p, ' ', before);
        for (size_t i = 0; i < head_len; ++i) *p++ = head[i];
        p = fmt_fill(p, '0', zeros) + digits;
        put_digits(v, b, p);
        fmt_fill(p, ' ', after);
        out.placed(total);
        return;
    }
    char area[12];
    char *first = put_digits(v, b, area + sizeof area);
    out.put_fill(' ', before);
    out.put_chars(head, head_len);
    out.put_fill('0', zeros);
    out.put_chars(first, digits);
    out.put_fill(' ', after);
}

void put_floating(fmt_sink &out, const settings &d, char letter, va_list &ap, fmt_float_part put) {
    // A long double is printed through the double nearest to it.
    double v = d.is_long_double ? static_cast<double>(va_arg(ap, long double)) : va_arg(ap, double);
    if (!put) return;
    char flag = d.plus ? '+' : d.space ? ' ' : 0;
    put(out, v, letter, d.width, d.precision < 0 ? 6 : d.precision, flag);
}

void put_string(fmt_sink &out, const settings &d, va_list &ap) {
    const char *s = va_arg(ap, const char *);
    if (!s) s = "(null)";
    // A precision is mostly a few characters: counted here, which links no memchr.
    size_t n = 0;
    if (d.precision < 0)
        n = strlen(s);
    else
        while (n < static_cast<size_t>(d.precision) && s[n]) ++n;
    size_t fill = fill_for(d, n);
    if (!d.left) out.put_fill(' ', fill);
    out.put_string(s, n);
    if (d.left) out.put_fill(' ', fill);
}

} // namespace

void fmt_directive(const char **format, fmt_sink &out, va_list *ap, fmt_float_part put_float) {
    settings d;
    const char *f = *format;
    parse(d, f, *ap);
    *format = f;
    int count = static_cast<int>(out.count);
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
        put_floating(out, d, letter, *ap, put_float);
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
}
