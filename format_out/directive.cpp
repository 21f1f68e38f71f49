// One directive with its flags, width, precision and length: the integer, floating and string
// conversions with their fill, and the letters that the engine also knows.
#include "format.h"

namespace {

// The length modifiers, in three groups: those of 32-bit types like int on i386 ("L" gives the
// floating conversions a long double and changes no integer), the narrow ones, the wide ones.
enum length : unsigned char { plain, l, z, t, L, hh, h, ll, j };

struct settings {
    bool left;
    bool plus;
    bool space;
    bool alternate;
    bool zero;
    length size;
    int width;
    int precision; // negative: none
};

bool is_wide(length n) {
    return n >= ll;
}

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
    switch (*f) {
    case 'h':
        d.size = *++f == 'h' ? (++f, hh) : h;
        break;
    case 'l':
        d.size = *++f == 'l' ? (++f, ll) : l;
        break;
    case 'j':
        d.size = j;
        ++f;
        break;
    case 'z':
        d.size = z;
        ++f;
        break;
    case 't':
        d.size = t;
        ++f;
        break;
    case 'L':
        d.size = L;
        ++f;
        break;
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

// The same for any value, out of line: a 64-bit one, and the digits of a field that goes out a
// run at a time. Nine decimal digits come off at a time while more than 32 bits are left, each
// step dividing by 10^9 in two divl whose quotients fit in 32 bits: no 64-bit division routine.
[[gnu::noinline]] char *put_wide_digits(unsigned long long v, base b, char *end) {
    if (b.shift) {
        for (unsigned mask = (1u << b.shift) - 1; v; v >>= b.shift)
            *--end = b.digits ? b.digits[v & mask] : static_cast<char>('0' + (v & mask));
        return end;
    }
    for (;;) {
        unsigned hi = static_cast<unsigned>(v >> 32), r = static_cast<unsigned>(v);
        if (hi) {
            unsigned qh, ql;
            __asm__("divl %4" : "=a"(qh), "=d"(r) : "0"(hi), "1"(0u), "rm"(1000000000u));
            __asm__("divl %4"
                    : "=a"(ql), "=d"(r)
                    : "0"(static_cast<unsigned>(v)), "1"(r), "rm"(1000000000u));
            v = static_cast<unsigned long long>(qh) << 32 | ql;
        }
        char *first = fmt_decimal(r, end);
        if (!hi) return first;
        end -= 9;
        while (first > end) *--first = '0';
    }
}

// An integer's field where it does not fit in place: a run at a time, out of line.
struct field {
    size_t before;
    const char *head;
    size_t head_len;
    size_t zeros;
    const char *digits;
    size_t digit_count;
    size_t after;
};

[[gnu::noinline]] void put_field(fmt_sink &out, const field &f) {
    out.put_fill(' ', f.before);
    out.put_chars(f.head, f.head_len);
    out.put_fill('0', f.zeros);
    out.put_chars(f.digits, f.digit_count);
    out.put_fill(' ', f.after);
}

// A ll or j argument: its magnitude's low 32 bits, its sign, and the digits of a magnitude that
// needs more than 32 bits (written backwards to end; null otherwise). Out of line: the common
// path keeps no 64-bit value.
struct magnitude {
    unsigned low;
    bool negative;
    char *first;
};

[[gnu::noinline]] magnitude wide_magnitude(va_list &ap, bool is_signed, base b, char *end) {
    unsigned long long v = va_arg(ap, unsigned long long);
    bool negative = is_signed && static_cast<long long>(v) < 0;
    if (negative) v = 0 - v;
    return {static_cast<unsigned>(v), negative, v >> 32 ? put_wide_digits(v, b, end) : nullptr};
}

void put_integer(fmt_sink &out, const settings &d, char letter, va_list &ap) {
    bool is_signed = letter == 'd' || letter == 'i';
    base b = base_of(letter);
    char area[24];
    char *end = area + sizeof area;
    char *first = nullptr;
    unsigned v;
    bool negative;
    if (is_wide(d.size)) [[unlikely]] {
        magnitude m = wide_magnitude(ap, is_signed, b, end);
        v = m.low;
        negative = m.negative;
        first = m.first;
    } else {
        v = va_arg(ap, unsigned);
        if (d.size >= hh && letter != 'p') [[unlikely]] {
            if (d.size == h)
                v = is_signed ? static_cast<short>(v) : static_cast<unsigned short>(v);
            else
                v = is_signed ? static_cast<signed char>(v) : static_cast<unsigned char>(v);
        }
        negative = is_signed && static_cast<int>(v) < 0;
        if (negative) v = 0 - v;
    }
    size_t digits = first ? static_cast<size_t>(end - first) : digit_count(v, b);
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
        if (first)
            fmt_copy(p - digits, first, digits);
        else
            put_digits(v, b, p);
        fmt_fill(p, ' ', after);
        out.placed(total);
        return;
    }
    if (!first) first = put_wide_digits(v, b, end);
    field f = {before, head, head_len, zeros, first, digits, after};
    put_field(out, f);
}

void put_floating(fmt_sink &out, const settings &d, char letter, va_list &ap, fmt_float_part put) {
    // A long double is printed through the double nearest to it.
    double v = d.size == L ? static_cast<double>(va_arg(ap, long double)) : va_arg(ap, double);
    if (!put) return;
    char flag = d.plus ? '+' : d.space ? ' ' : 0;
    put(out, v, letter, d.width, d.precision, flag);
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
    unsigned before = out.count;
    int count = static_cast<int>(before);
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
    case 'a':
    case 'A':
        put_floating(out, d, letter, *ap, put_float);
        break;
    case 's':
        put_string(out, d, *ap);
        break;
    case 'c':
        out.put(va_arg(*ap, int));
        break;
    case 'n':
        // Exactly the object the modifier names: a wider store would overwrite what follows it.
        if (d.size == hh)
            *va_arg(*ap, signed char *) = static_cast<signed char>(count);
        else if (d.size == h)
            *va_arg(*ap, short *) = static_cast<short>(count);
        else if (is_wide(d.size))
            *va_arg(*ap, long long *) = count;
        else
            *va_arg(*ap, int *) = count;
        break;
    case '%':
        out.put('%');
        break;
    }
    out.grown(before);
}
