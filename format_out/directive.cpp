// One directive with its flags, width, precision and length: the integer, floating and string
// conversions with their fill, and the letters that the engine also knows.
#include "format.h"

namespace {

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
[[gnu::noinline, gnu::cold]] char *put_wide_digits(unsigned long long v, base b, char *end) {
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

// A ll or j argument: its magnitude's low 32 bits, its sign, and the digits of a magnitude that
// needs more than 32 bits (written backwards to end; null otherwise). Out of line: the common
// path keeps no 64-bit value.
struct magnitude {
    unsigned low;
    bool negative;
    char *first;
};

[[gnu::noinline, gnu::cold]] magnitude wide_magnitude(va_list &ap, bool is_signed, base b, char *end) {
    unsigned long long v = va_arg(ap, unsigned long long);
    bool negative = is_signed && static_cast<long long>(v) < 0;
    if (negative) v = 0 - v;
    return {static_cast<unsigned>(v), negative, v >> 32 ? put_wide_digits(v, b, end) : nullptr};
}

void put_integer(fmt_sink &out, const fmt_settings &d, char letter, va_list &ap) {
    bool is_signed = letter == 'd' || letter == 'i';
    base b = base_of(letter);
    char area[24];
    char *end = area + sizeof area;
    char *first = nullptr;
    unsigned v;
    bool negative;
    if (fmt_is_wide(d.size)) [[unlikely]] {
        magnitude m = wide_magnitude(ap, is_signed, b, end);
        v = m.low;
        negative = m.negative;
        first = m.first;
    } else {
        v = fmt_narrow(va_arg(ap, unsigned), d, letter, is_signed);
        negative = is_signed && static_cast<int>(v) < 0;
        if (negative) v = 0 - v;
    }
    size_t digits = first ? static_cast<size_t>(end - first) : digit_count(v, b);
    fmt_field f;
    fmt_lay_out(f, d, letter, negative, digits);
    size_t total = f.before + f.head_len + f.zeros + digits + f.after;

    if (char *p = out.place(total)) {
        p = fmt_fill(p, ' ', f.before);
        for (size_t i = 0; i < f.head_len; ++i) *p++ = f.head[i];
        p = fmt_fill(p, '0', f.zeros) + digits;
        if (first)
            fmt_copy(p - digits, first, digits);
        else
            put_digits(v, b, p);
        fmt_fill(p, ' ', f.after);
        out.placed(total);
        return;
    }
    // A copy goes out, so that f itself stays in registers on the path above.
    fmt_field runs = f;
    runs.digits = first ? first : put_wide_digits(v, b, end);
    fmt_put_field(out, runs);
}

void put_floating(fmt_sink &out, const fmt_settings &d, char letter, va_list &ap) {
    // A long double is printed through the double nearest to it.
    double v = d.size == fmt_L ? static_cast<double>(va_arg(ap, long double)) : va_arg(ap, double);
    char flag = d.plus ? '+' : d.space ? ' ' : 0;
    fmt_put_float(out, v, letter, d.width, d.precision, flag);
}

} // namespace

[[gnu::noinline, gnu::cold]] void fmt_put_field(fmt_sink &out, const fmt_field &f) {
    out.put_fill(' ', f.before);
    out.put_chars(f.head, f.head_len);
    out.put_fill('0', f.zeros);
    out.put_chars(f.digits, f.digit_count);
    out.put_fill(' ', f.after);
}

void fmt_directive(const char **format, fmt_sink &out, va_list *ap) {
    fmt_settings d;
    const char *f = *format;
    fmt_parse(d, f, *ap);
    *format = f;
    unsigned before = out.count;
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
        put_floating(out, d, letter, *ap);
        break;
    case 's':
        fmt_put_text(out, d, *ap);
        break;
    case 'c':
        out.put(va_arg(*ap, int));
        break;
    case 'n':
        fmt_store_count(d, *ap, static_cast<int>(before));
        break;
    case '%':
        out.put('%');
        break;
    }
    out.grown(before);
}
