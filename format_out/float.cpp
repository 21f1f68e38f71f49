// The text of floating values. The digits are exact: the double is an integer times a power of
// two, and the digits up to the rounding place come from integer work on 32-bit limbs, so every
// digit printed is a digit of the value's decimal expansion rounded at the last place shown,
// halves away from zero. No floating-point arithmetic, and no tables but the formatter's own
// digit pairs and powers of ten.
#include "format.h"

namespace {

enum notation : int { exponent = 0, fixed_large = 1, fixed_small = -1 };

// A double is n * 2^q with n below 2^53 and q from -1074 up. floor(v * 10^s) for the s used
// here is at most n * 5^1074 (or v itself, below 2^1024 when q >= 0): below 2^2547, so 80 limbs,
// and 767 decimal digits.
constexpr unsigned max_limbs = 80;
constexpr unsigned max_digits = 767;

// Every digit of a double lies at or above the place 10^-1074, and a double has at most 767
// significant digits: past 1100 places there is nothing left to compute.
constexpr int max_places = 1100;

// An unsigned integer of n 32-bit limbs, the lowest first; its top limb is not 0 (n is 0 for 0).
struct wide {
    unsigned n;
    unsigned w[max_limbs + 1]; // one more for shr, which reads a 0 above the top
};

// mul and div are out of line: their callers share one copy, and the conversion stays small.
[[gnu::noinline]] void mul(wide &a, unsigned m) {
    unsigned carry = 0;
    for (unsigned i = 0; i < a.n; ++i) {
        unsigned long long p = static_cast<unsigned long long>(a.w[i]) * m + carry;
        a.w[i] = static_cast<unsigned>(p);
        carry = static_cast<unsigned>(p >> 32);
    }
    if (carry) a.w[a.n++] = carry;
}

// By 5^9 at a time: 5^k for k up to 9 is 10^k / 2^k.
void mul_pow5(wide &a, unsigned k) {
    for (; k >= 9; k -= 9) mul(a, fmt_powers_of_ten.of_ten[9] >> 9);
    if (k) mul(a, fmt_powers_of_ten.of_ten[k] >> k);
}

// Divides a by d and returns the remainder. Each step divides the 64 bits of the remainder so
// far and one limb by d in one divl, whose quotient fits in 32 bits since the remainder is
// below d: no 64-bit division routine.
[[gnu::noinline]] unsigned div(wide &a, unsigned d) {
    unsigned r = 0;
    for (unsigned i = a.n; i-- > 0;) {
        unsigned q;
        __asm__("divl %4" : "=a"(q), "=d"(r) : "0"(a.w[i]), "1"(r), "rm"(d));
        a.w[i] = q;
    }
    while (a.n && !a.w[a.n - 1]) --a.n;
    return r;
}

// floor(a / 10^k): the floor of floors by the factors is the floor by their product.
void div_pow10(wide &a, unsigned k) {
    for (; k >= 9 && a.n; k -= 9) div(a, 1000000000);
    if (k && a.n) div(a, fmt_powers_of_ten.of_ten[k]);
}

// floor(a / 2^k). Each limb takes the low bits of the next one, shifted in two steps so that a
// shift by 0 stays defined.
void shr(wide &a, unsigned k) {
    unsigned skip = k / 32, bits = k % 32;
    if (skip >= a.n) {
        a.n = 0;
        return;
    }
    unsigned n = a.n - skip;
    a.w[a.n] = 0;
    for (unsigned i = 0; i < n; ++i)
        a.w[i] = a.w[i + skip] >> bits | (a.w[i + skip + 1] << 1) << (31 - bits);
    a.n = n - !a.w[n - 1];
}

// a * 2^k, by multiplications: values that need it are rare and their division by powers of
// ten costs more.
void shl(wide &a, unsigned k) {
    for (; k >= 31; k -= 31) mul(a, 1u << 31);
    if (k) mul(a, 1u << k);
}

// The decimal digits of a, written backwards so that they end just before end; returns the
// first. a is used up: nine digits come off at a time while it has more than one limb.
char *decimal(wide &a, char *end) {
    char *p = end;
    while (a.n) {
        unsigned r = a.w[0];
        if (a.n > 1)
            r = div(a, 1000000000);
        else
            a.n = 0;
        char *q = fmt_decimal(r, p);
        if (!a.n) return q;
        p -= 9;
        while (q > p) *--q = '0';
    }
    return p;
}

// The digits of floor(hi:lo * 2^q * 10^s), ending just before end; returns the first (end for
// 0). Places past the value's last digit are not computed: zeros receives the number of zero
// digits that follow the ones returned. In line in its one caller, which saves the passing of
// six arguments on every number and some code too.
[[gnu::always_inline]] inline char *exact_digits(unsigned hi, unsigned lo, int q, int s, char *end,
                                                 int &zeros) {
    wide a;
    a.w[0] = lo;
    a.w[1] = hi;
    a.n = hi ? 2 : 1;
    zeros = 0;
    if (s < 0) {
        if (q >= 0)
            shl(a, q);
        else
            shr(a, -q);
        div_pow10(a, -s);
    } else if (q >= 0) {
        zeros = s;
        shl(a, q);
    } else {
        int used = s < -q ? s : -q;
        zeros = s - used;
        mul_pow5(a, used);
        shr(a, -q - used);
    }
    return decimal(a, end);
}

// A value converted and laid out: the digits before the point ("0" stands there when there are
// none), the point, zeros after it, then the digits that continue from those before it.
// Only word has a value from the start: the conversion sets every other field that is read.
struct number {
    const char *word = nullptr; // "INF" or "NAN" in place of the digits
    bool negative;
    notation note;
    int e;
    unsigned int_digits;
    bool point;
    unsigned frac_zeros;
    unsigned frac_digits;
    unsigned ndigits; // digits at digits; all later ones are 0
    char *digits;
    char store[max_digits];
};

notation choose(int letter, int e, int precision) {
    if (letter == 'e' || letter == 'E') return exponent;
    if (letter == 'f' || letter == 'F') return e >= 0 ? fixed_large : fixed_small;
    if (e < -4) return exponent;
    if (e < 0) return fixed_small;
    return precision > e ? fixed_large : exponent;
}

// Keeps the first keep digits of the count digits at v.digits (which continue with zeros) and
// rounds at the last of them: up when the next digit is 5 or more, which is a half or more of
// the last place, so an exact half goes away from zero. Returns the number of digits kept, one
// more when the rounding carried into a new leading digit "1". Out of line, where its loops
// are smaller.
[[gnu::noinline]] int round(number &v, unsigned count, int keep) {
    if (keep < 0) {
        v.ndigits = 0;
        return 0;
    }
    unsigned k = static_cast<unsigned>(keep);
    unsigned r = k < count ? k : count;
    if (k < count && v.digits[k] >= '5') {
        while (r && v.digits[r - 1] == '9') --r;
        if (!r) {
            v.digits[0] = '1';
            v.ndigits = 1;
            return keep + 1;
        }
        ++v.digits[r - 1];
    }
    v.ndigits = r;
    return keep;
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

// The digits of a finite value other than 0, n * 2^q, rounded at the last place printed. The
// exponent e of the leading digit is found from the digits themselves: floor(v * 10^s) has
// e + 1 + s of them. s is chosen from an estimate e0 of e, which is e or e - 1, so that
// there is at least one digit past the rounding place of the notation that e selects.
void digits_of(number &v, unsigned hi, unsigned lo, int q, int letter, int precision) {
    int bits = hi ? 64 - __builtin_clz(hi) : 32 - __builtin_clz(lo);
    // floor(b * log10 2) for the b = floor(log2 v) of any double: 78913 / 2^18 is close enough.
    int e0 = ((q + bits - 1) * 78913) >> 18;
    int places = precision < max_places ? precision : max_places;
    // Fixed notation needs the digits down to 10^-(places + 1); exponent notation, which e and
    // every other g print, the first places + 2 significant ones.
    bool fixed = letter == 'f' || letter == 'F' ||
                 ((letter == 'g' || letter == 'G') && e0 >= 0 && e0 < precision);
    int s = places + 1 - (fixed ? 0 : e0);
    int zeros;
    char *end = v.store + max_digits;
    v.digits = exact_digits(hi, lo, q, s, end, zeros);
    unsigned count = static_cast<unsigned>(end - v.digits);
    int total = count ? static_cast<int>(count) + zeros : 0;
    int e = total - 1 - s;
    v.note = choose(letter, e, precision);
    // Exponent notation keeps places + 1 significant digits. Fixed notation keeps those at the
    // places from 10^e down to 10^-places; when they round to nothing the text is all zeros
    // after "0.".
    bool exp = v.note == exponent;
    int keep = exp ? places + 1 : total - s + places;
    int kept = round(v, count, keep);
    if (exp) {
        v.e = e + (kept > keep);
        return;
    }
    v.e = kept ? kept - 1 - places : -1;
    v.note = v.e >= 0 ? fixed_large : fixed_small;
}

void convert(number &v, double value, int letter, int precision) {
    unsigned bits[2];
    __builtin_memcpy(bits, &value, sizeof bits);
    unsigned lo = bits[0], hi = bits[1] & 0xfffff;
    int biased = static_cast<int>(bits[1] >> 20 & 0x7ff);
    bool zero = !biased && !hi && !lo;
    v.negative = bits[1] >> 31 && !zero; // minus zero has no sign
    if (biased == 0x7ff) {
        v.word = hi || lo ? "NAN" : "INF";
        if (hi || lo) v.negative = false;
        return;
    }
    if (zero) {
        v.e = 0;
        v.note = choose(letter, 0, precision);
        v.ndigits = 0;
    } else {
        // A subnormal has no implicit bit and the exponent of the smallest normal.
        digits_of(v, biased ? hi | 0x100000 : hi, lo, biased ? biased - 1075 : -1074, letter,
                  precision);
    }
    lay_out(v, static_cast<unsigned>(precision));
    if ((letter == 'g' || letter == 'G') && v.note != exponent) strip(v);
}

unsigned exponent_digits(int e) {
    unsigned m = static_cast<unsigned>(e < 0 ? -e : e);
    return m >= 100 ? 3 : 2;
}

// A number's text in three parts: the body, everything up to its last digit that is not a zero
// after the value's own digits; the tail, the zeros after it, as many as a precision asks; and
// the exponent suffix. The body is at most the sign, 309 integer digits, the point, the zeros of
// a fraction below 10^-323 and the digits.
constexpr size_t max_body = 1 + 309 + 1 + 323 + max_digits;

struct parts {
    size_t body;
    size_t tail;
    size_t suffix;
};

parts measure(const number &v, char sign) {
    size_t real = v.ndigits > v.int_digits ? v.ndigits - v.int_digits : 0;
    size_t tail = v.frac_digits > real ? v.frac_digits - real : 0;
    size_t body = (sign != 0) + (v.int_digits ? v.int_digits : 1) + v.point + v.frac_zeros +
                  v.frac_digits - tail;
    return {body, tail, v.note == exponent ? 2 + exponent_digits(v.e) : 0};
}

// count digits from index from on; those past the ones at v.digits are 0. In line in the body's
// two places, and a byte loop for the few digits that a field mostly has: the calls cost more.
[[gnu::always_inline]] inline char *put_digits(char *p, const number &v, unsigned from,
                                               unsigned count) {
    unsigned end = from + count;
    unsigned stop = end < v.ndigits ? end : v.ndigits;
    if (stop > from) {
        const char *d = v.digits + from, *last = v.digits + stop;
        do {
            *p++ = *d++;
        } while (d != last);
        from = stop;
    }
    return fmt_fill(p, '0', end - from);
}

// The body at p; returns its end. Out of line: the conversion has one copy for both writers.
[[gnu::noinline]] char *put_body(char *p, const number &v, char sign, size_t tail) {
    if (sign) *p++ = sign;
    if (v.int_digits)
        p = put_digits(p, v, 0, v.int_digits);
    else
        *p++ = '0';
    if (v.point) *p++ = '.';
    p = fmt_fill(p, '0', v.frac_zeros);
    return put_digits(p, v, v.int_digits, v.frac_digits - static_cast<unsigned>(tail));
}

char *put_suffix(char *p, const number &v) {
    if (v.note != exponent) return p;
    *p++ = 'E';
    *p++ = v.e < 0 ? '-' : '+';
    unsigned m = static_cast<unsigned>(v.e < 0 ? -v.e : v.e);
    if (m >= 100) {
        *p++ = static_cast<char>('0' + m / 100);
        m %= 100;
    }
    *p++ = fmt_digit_pairs.text[2 * m];
    *p++ = fmt_digit_pairs.text[2 * m + 1];
    return p;
}

// A text made apart: the body and the suffix in arrays, the tail a count of zeros; laid out
// in the width as the decimal texts are.
[[gnu::noinline]] void put_parts(fmt_sink &out, int width, const char *body, size_t nb, size_t tail,
                                 const char *suffix, size_t ns) {
    size_t total = nb + tail + ns;
    if (width > 0 && static_cast<size_t>(width) > total) out.put_fill(' ', width - total);
    if (char *p = out.place(total)) {
        fmt_copy(fmt_fill(fmt_copy(p, body, nb), '0', tail), suffix, ns);
        out.placed(total);
        return;
    }
    out.put_string(body, nb);
    out.put_fill('0', tail);
    out.put_chars(suffix, ns);
}

// a and A: the value in hexadecimal, 0X, the leading digit (1, or 0 for zero and subnormals),
// the point and the digits of the fraction, then P and the power of two in decimal; capitals for
// both letters, as every floating conversion writes them. Without a precision, as many digits as
// the value needs (none for a power of two, and then no point); with one, that many, rounded
// at the last one shown with halves away from zero like the decimal digits, zeros past the
// 13 that a double has.
[[gnu::noinline]] void put_hex(fmt_sink &out, double value, int width, int precision, char flag) {
    unsigned bits[2];
    __builtin_memcpy(bits, &value, sizeof bits);
    unsigned long long frac = (static_cast<unsigned long long>(bits[1] & 0xfffff) << 32) | bits[0];
    int biased = static_cast<int>(bits[1] >> 20 & 0x7ff);
    bool negative = bits[1] >> 31 && (biased || frac); // minus zero has no sign
    char body[32], suffix[8];
    char *p = body;
    if (biased == 0x7ff) {
        if (negative && !frac)
            *p++ = '-';
        else if (flag)
            *p++ = flag;
        p = fmt_copy(p, frac ? "NAN" : "INF", 3);
        put_parts(out, width, body, p - body, 0, "", 0);
        return;
    }
    unsigned lead = biased != 0;
    int e = biased ? biased - 1023 : (frac ? -1022 : 0);
    int digits = 13;
    if (precision < 0) {
        while (digits && !(frac & 15)) {
            frac >>= 4;
            --digits;
        }
    } else if (precision < 13) {
        unsigned shift = 4 * (13 - precision);
        unsigned long long rest = frac & ((1ull << shift) - 1);
        frac >>= shift;
        digits = precision;
        if (rest >= 1ull << (shift - 1) && ++frac >> (4 * digits)) {
            frac = 0;
            if (++lead == 2) {
                lead = 1;
                ++e;
            }
        }
    }
    if (negative)
        *p++ = '-';
    else if (flag)
        *p++ = flag;
    *p++ = '0';
    *p++ = 'X';
    *p++ = static_cast<char>('0' + lead);
    if (digits) *p++ = '.';
    for (int i = digits; i-- > 0;) p[i] = "0123456789ABCDEF"[frac & 15], frac >>= 4;
    p += digits;
    size_t tail = precision > 13 ? static_cast<size_t>(precision - 13) : 0;
    // The suffix backwards from its end: the exponent's digits, its sign and the P.
    char *q = fmt_decimal(static_cast<unsigned>(e < 0 ? -e : e), suffix + sizeof suffix);
    if (!e) *--q = '0';
    *--q = e < 0 ? '-' : '+';
    *--q = 'P';
    put_parts(out, width, body, p - body, tail, q, suffix + sizeof suffix - q);
}

} // namespace

// The number is written in place where the writer has room for it all: the caller's buffer, or
// the stream's buffer short of what the fast path keeps free. Otherwise its body is assembled
// here and goes out as fputs would write it, the tail as a fill and then the suffix. INF and NAN
// go out as a text made apart, as put_hex writes them.
void fmt_put_float(fmt_sink &out, double value, int letter, int width, int precision, char flag) {
    if (letter == 'a' || letter == 'A') {
        put_hex(out, value, width, precision, flag);
        return;
    }
    number v;
    if (precision < 0) precision = 6;
    convert(v, value, letter, precision);
    char sign = v.negative ? '-' : flag;
    char area[max_body], suffix[8];
    if (v.word) {
        char *p = area;
        if (sign) *p++ = sign;
        p = fmt_copy(p, v.word, 3);
        put_parts(out, width, area, p - area, 0, "", 0);
        return;
    }
    parts n = measure(v, sign);
    size_t total = n.body + n.tail + n.suffix;
    if (width > 0 && static_cast<size_t>(width) > total) out.put_fill(' ', width - total);
    char *p = out.place(total);
    char *end = put_body(p ? p : area, v, sign, n.tail);
    if (p) {
        put_suffix(fmt_fill(end, '0', n.tail), v);
        out.placed(total);
        return;
    }
    put_parts(out, 0, area, n.body, n.tail, suffix, put_suffix(suffix, v) - suffix);
}

void _fmt_float(double value, int letter, int width, int precision, char *work) {
    fmt_sink out{nullptr, work, fmt_unbounded, 0, false};
    fmt_put_float(out, value, letter, width, precision, 0);
    work[out.count] = '\0';
}
