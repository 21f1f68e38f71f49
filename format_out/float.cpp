// The text of floating values: plain decimal scaling by 10.0, an increment of half a unit of the
// last place printed, and digits peeled off one at a time by truncation, all in the x87's 80-bit
// format. No table of powers of ten and no integer wider than 32 bits.
#include <float.h>
#include "format.h"

// Out of line: the floating text is not the formatter's hot path, and is smaller so.
void fmt_text::write(const char *s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (p == lim) spill();
        *p++ = s[i];
    }
}

void fmt_text::fill(char c, size_t n) {
    for (; n; --n) {
        if (p == lim) spill();
        *p++ = c;
    }
}

namespace {

constexpr long double ten = 10.0L;

enum notation : int { exponent = 0, fixed_large = 1, fixed_small = -1 };

// Digits of a mantissa that can be other than 0. The mantissa lies in [1, 10) with 64 bits, so
// its lowest set bit is no lower than 2 to the -63rd; each peeling step moves that bit up one
// place at least, so the fraction is exactly 0 after 63 steps and every later digit is 0.
constexpr unsigned max_digits = 72;

// A value converted and laid out: the digits before the point ("0" stands there when there are
// none), the point, zeros after it, then the digits that continue from those before it.
struct number {
    const char *word = nullptr; // "INF" or "NAN" in place of the digits
    bool negative = false;
    notation note = exponent;
    int e = 0;
    unsigned int_digits = 0;
    bool point = false;
    unsigned frac_zeros = 0;
    unsigned frac_digits = 0;
    unsigned ndigits = 0; // digits peeled; all later ones are 0
    char digits[max_digits];
};

// start divided n times by ten. Past 52 places the increment no longer reaches a double's
// digits, so n stops at 53.
long double increment(long double start, int n) {
    if (n > 52) n = 53;
    for (int i = 0; i < n; ++i) start /= ten;
    return start;
}

void scale(long double &x, int &e) {
    e = 0;
    if (x >= ten) {
        do {
            x /= ten;
            ++e;
        } while (x >= ten);
    } else if (x < 1 && x != 0) {
        do {
            x *= ten;
            --e;
        } while (x < 1);
    }
}

notation choose(int letter, int e, int precision) {
    if (letter == 'e' || letter == 'E') return exponent;
    if (letter == 'f' || letter == 'F') return e >= 0 ? fixed_large : fixed_small;
    if (e < -4) return exponent;
    if (e < 0) return fixed_small;
    return precision > e ? fixed_large : exponent;
}

// Adds half a unit of the last place printed. Zero gets nothing: an increment added to it would
// come back as a stray digit 5 past the 53rd place.
void round(long double &x, number &v, int precision) {
    if (x == 0) return;
    int e = v.e;
    if (v.note == exponent)
        x += increment(0.5L, precision);
    else if (v.note == fixed_large)
        x += increment(0.5L, precision > 52 - e ? 53 : e + precision);
    else if (e + precision + 1 >= 0)
        x += increment(5.0L, e + precision + 1);
    if (x >= ten) {
        x /= ten;
        ++v.e;
        if (v.note == fixed_small && v.e == 0) v.note = fixed_large;
    }
}

void lay_out(number &v, unsigned precision) {
    v.frac_zeros = 0;
    v.frac_digits = precision;
    v.point = true;
    if (v.note == exponent) {
        v.int_digits = 1;
    } else if (v.note == fixed_large) {
        v.int_digits = static_cast<unsigned>(v.e) + 1;
        v.point = precision > 0;
    } else {
        unsigned zeros = static_cast<unsigned>(-v.e - 1);
        v.int_digits = 0;
        v.frac_zeros = zeros < precision ? zeros : precision;
        v.frac_digits = precision - v.frac_zeros;
    }
}

// Takes the integer part by truncation, whatever rounding the unit does for other operations.
void peel(long double x, number &v) {
    unsigned want = v.int_digits + v.frac_digits;
    if (want > max_digits) want = max_digits;
    v.ndigits = 0;
    while (v.ndigits < want && x != 0) {
        int d = static_cast<int>(x);
        v.digits[v.ndigits++] = static_cast<char>('0' + d % 10);
        x = (x - d) * ten;
    }
}

// g in fixed notation: the zeros at the end of the fraction go, then the point if it is last.
void strip(number &v) {
    unsigned end = v.int_digits + v.frac_digits;
    if (end > v.ndigits) end = v.ndigits;
    while (end > v.int_digits && v.digits[end - 1] == '0') --end;
    if (end > v.int_digits) {
        v.frac_digits = end - v.int_digits;
    } else {
        v.frac_digits = 0;
        v.frac_zeros = 0;
        v.point = false;
    }
}

void convert(number &v, double value, int letter, int precision) {
    v.negative = value < 0; // minus zero is not below 0
    if (value != value) {
        v.word = "NAN";
        v.negative = false;
        return;
    }
    long double x = v.negative ? -static_cast<long double>(value) : value;
    if (x > DBL_MAX) {
        v.word = "INF";
        return;
    }
    scale(x, v.e);
    v.note = choose(letter, v.e, precision);
    round(x, v, precision);
    lay_out(v, static_cast<unsigned>(precision));
    peel(x, v);
    if ((letter == 'g' || letter == 'G') && v.note != exponent) strip(v);
}

unsigned exponent_digits(int e) {
    unsigned m = static_cast<unsigned>(e < 0 ? -e : e);
    return m >= 100 ? 3 : 2;
}

size_t length(const number &v) {
    if (v.word) return 3;
    size_t n = v.int_digits ? v.int_digits : 1;
    n += v.point + v.frac_zeros + v.frac_digits;
    if (v.note == exponent) n += 2 + exponent_digits(v.e);
    return n;
}

// count digits from index from on; those past the peeled ones are 0.
void put_digits(fmt_text &t, const number &v, unsigned from, unsigned count) {
    unsigned end = from + count;
    unsigned stop = end < v.ndigits ? end : v.ndigits;
    if (stop > from) t.write(v.digits + from, stop - from);
    t.fill('0', end - (stop > from ? stop : from));
}

void put_number(fmt_text &t, const number &v) {
    if (v.word) {
        t.write(v.word, 3);
        return;
    }
    if (v.int_digits)
        put_digits(t, v, 0, v.int_digits);
    else
        t.put('0');
    if (v.point) t.put('.');
    t.fill('0', v.frac_zeros);
    put_digits(t, v, v.int_digits, v.frac_digits);
    if (v.note != exponent) return;
    t.put('E');
    t.put(v.e < 0 ? '-' : '+');
    char area[4];
    char *end = area + sizeof area;
    char *p = fmt_decimal(static_cast<unsigned>(v.e < 0 ? -v.e : v.e), end);
    while (end - p < static_cast<int>(exponent_digits(v.e))) *--p = '0';
    t.write(p, end - p);
}

} // namespace

size_t fmt_float_write(fmt_text &t, double value, int letter, int width, int precision, char flag) {
    number v;
    if (precision < 0) precision = 6;
    convert(v, value, letter, precision);
    char sign = v.negative ? '-' : flag;
    size_t n = length(v) + (sign != 0);
    size_t total = n;
    if (width > 0 && static_cast<size_t>(width) > n) {
        t.fill(' ', width - n);
        total = width;
    }
    if (sign) t.put(sign);
    put_number(t, v);
    return total;
}

void _fmt_float(double value, int letter, int width, int precision, char *work) {
    fmt_text t(work);
    fmt_float_write(t, value, letter, width, precision, 0);
    *t.finish() = '\0';
}

void fmt_put_float(fmt_sink &out, double value, int letter, int width, int precision, char flag) {
    if (!out.stream) {
        fmt_text t(out.buf);
        size_t n = fmt_float_write(t, value, letter, width, precision, flag);
        out.buf += n;
        out.count += n;
        return;
    }
    char area[_FMT_FLOAT_AREA];
    fmt_text t(out.stream, area);
    out.count += fmt_float_write(t, value, letter, width, precision, flag);
    t.finish();
}
