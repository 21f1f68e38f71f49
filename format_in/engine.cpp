// The scanning engine behind fscanf, scanf and sscanf: the directive loop over the format, one
// character of lookahead from a stream or a string, and the conversions with their own integer
// and floating readers. The loop is built once for each kind of source, so that a character of
// a string costs a step of a pointer and a byte load, with no test of where it comes from.
#include <stdarg.h>
#include <string.h>
#include <velt/format_in.h>
#include <velt/streams.h>
#include "format_in/scan.h"

namespace {

using extended = long double;

// A string. The lookahead is the byte at pos; the terminating null byte is the end of input
// and is never stepped over.
struct string_source {
    const unsigned char *pos;
    const unsigned char *start;
    int look;

    static constexpr bool null_ends = true; // no set holds the end of input

    explicit string_source(const char *s)
        : pos(reinterpret_cast<const unsigned char *>(s)), start(pos), look(*pos) {}

    bool end() const { return look == 0; }

    // Consumes the lookahead, which is never the end here, and reads the next character.
    void next() { look = *++pos; }

    // Characters consumed so far, the lookahead not counted.
    int consumed() const { return static_cast<int>(pos - start); }

    void finish() {}
};

// A stream, read as fgetc reads it. The lookahead is EOF at its end; a null byte is an ordinary
// character.
struct stream_source {
    FILE *stream;
    int look;
    int taken; // characters consumed

    static constexpr bool null_ends = false;

    explicit stream_source(FILE *s) : stream(s), look(fgetc(s)), taken(0) {}

    bool end() const { return look == EOF; }

    void next() {
        ++taken;
        look = fgetc(stream);
    }

    int consumed() const { return taken; }

    // The lookahead goes back to the stream.
    void finish() {
        if (look != EOF) _io_unread(stream, look, !taken);
    }
};

template <class Source> inline void skip_space(Source &in) {
    while (_ct_class[in.look] & _CT_SPACE) in.next();
}

// The decimal digit at the lookahead, or a value above 9 for any other character, EOF too.
template <class Source> inline unsigned digit(const Source &in) {
    return static_cast<unsigned>(in.look - '0');
}

// An integer in base (0: chosen by its prefix) with an optional sign, accumulated in T and
// wrapping modulo its range. False when no character of the number was taken; the sign alone
// does not count.
template <class T, class Source>
bool read_integer(Source &in, unsigned base, T &value, bool &negative) {
    skip_space(in);
    negative = in.look == '-';
    if (negative || in.look == '+') in.next();
    int from = in.consumed();
    T acc = 0;
    if (base == 10) {
        // A fixed base of 10 or 8 takes decimal digits alone (8 and 9 in octal too), with a
        // constant factor.
        for (unsigned d; (d = digit(in)) <= 9; in.next()) acc = acc * 10 + d;
    } else if (base == 8) {
        for (unsigned d; (d = digit(in)) <= 9; in.next()) acc = acc * 8 + d;
    } else {
        scan_base b{base, false};
        for (;; in.next()) {
            int v = _scan_int_step(in.look, b, false);
            if (v == scan_int_end) break;
            if (v != scan_int_skip) acc = acc * b.base + static_cast<unsigned>(v);
        }
    }
    value = acc;
    return in.consumed() != from;
}

// The length modifiers of one directive as bits: l, a second l, h, a second
// h, j, and z or t (a doubled j or z sets a bit above its own, which means nothing). No
// modifier is 0.
constexpr unsigned length_l = 1, length_ll = 2, length_h = 4, length_hh = 8, length_j = 16,
                   length_zt = 32;

// What a character within a directive adds to it: the bit of a length letter,
// spec_digit for a width digit, 0 for every other character, which is the conversion letter.
constexpr unsigned char spec_digit = 128;

struct spec_table {
    unsigned char bit[256];
};

constexpr spec_table make_spec_table() {
    spec_table t{};
    for (int c = 0; c < 256; ++c) {
        t.bit[c] = c >= '0' && c <= '9'   ? spec_digit
                   : c == 'l'             ? length_l
                   : c == 'h'             ? length_h
                   : c == 'j'             ? length_j
                   : c == 'z' || c == 't' ? length_zt
                                          : 0;
    }
    return t;
}

constexpr spec_table spec_bits = make_spec_table();

// The modifiers with the bit of a length letter added: a letter seen twice sets the bit above
// its own (l and ll, h and hh).
inline unsigned add_length(unsigned mods, unsigned bit) {
    return mods | (mods & bit) << 1 | bit;
}

// Whether the modifiers ask for an 8-byte integer (ll or j, the widest winning).
inline bool wide_integer(unsigned mods) {
    return mods & (length_ll | length_j);
}

// Stores v through arg as the integer of 1, 2 or 4 bytes that the modifiers ask for, the
// widest winning: l, z and t 4 bytes, h 2 and hh 1, none 4.
void store_integer(void *arg, unsigned v, unsigned mods) {
    if (!(mods & length_h) || mods & (length_l | length_zt)) {
        *static_cast<unsigned *>(arg) = v;
    } else if (mods & length_hh) {
        *static_cast<unsigned char *>(arg) = static_cast<unsigned char>(v);
    } else {
        *static_cast<unsigned short *>(arg) = static_cast<unsigned short>(v);
    }
}

// An 8-byte integer read and stored through arg (unless null), negated when negate and a minus
// sign came.
template <class Source> inline bool read_wide(Source &in, unsigned base, void *arg, bool negate) {
    unsigned long long v;
    bool negative;
    if (!read_integer(in, base, v, negative)) return false;
    if (arg) *static_cast<unsigned long long *>(arg) = negate && negative ? 0 - v : v;
    return true;
}

// value * 10 ** scale, by repeated squaring of the factor from 10 upwards, one multiplication
// or division for each set bit of the scale's magnitude.
extended scale_by(extended value, int scale) {
    bool down = scale < 0;
    unsigned m = down ? 0u - static_cast<unsigned>(scale) : static_cast<unsigned>(scale);
    extended factor = 10;
    for (;;) {
        if (m & 1) value = down ? value / factor : value * factor;
        m >>= 1;
        if (!m) return value;
        factor *= factor;
    }
}

// At most this many digits go into the value, which then stays below 10 to the 4932nd and
// finite in the extended format; later digits count only for the scale (as zeros do).
constexpr unsigned value_digits = 4932;

constexpr unsigned chunk_digits = 9; // decimal digits that always fit 32 bits

constexpr unsigned powers_of_ten[chunk_digits + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The mantissa of a decimal as its digits come, each of them taken as the one step value =
// value * 10 + digit of an extended chain, except that zeros after a non-zero digit are
// deferred until a non-zero digit follows: trailing zeros cost no multiplication and go into
// the scale instead. Up to 2 to the 64th every step of the chain is exact, so the digits from
// the first non-zero one are gathered as integers instead, up to 18 of them in two 32-bit
// chunks, the trailing zeros included and taken off at the end; from the 19th on the chain is
// followed step by step.
struct mantissa {
    unsigned high = 0;            // the first chunk, once full
    unsigned low = 0;             // the chunk being gathered
    unsigned room = chunk_digits; // digits that the chunk being gathered still takes
    bool full = false;            // the first chunk is full
    bool chain = false;           // past 18 digits: value, places and deferred are the chain's
    extended value = 0;
    unsigned places = 0; // digits in the chain's value
    unsigned deferred = 0;

    bool nonzero() const { return chain || high || low; }

    // The chain's state after the gathered digits: their value up to the last non-zero digit,
    // and the zeros after it deferred.
    void settle() {
        unsigned n = chunk_digits - room; // digits in low
        unsigned zeros = 0;
        while (n && low % 10 == 0) low /= 10, --n, ++zeros;
        if (!n && full) {
            // Only zeros in low: those at the end of the first chunk are trailing too.
            low = high;
            n = chunk_digits;
            full = false;
            while (low % 10 == 0) low /= 10, --n, ++zeros;
        }
        places = n;
        value = static_cast<int>(low);
        if (full) {
            places += chunk_digits;
            value =
                static_cast<extended>(static_cast<int>(high)) * static_cast<int>(powers_of_ten[n]) +
                static_cast<int>(low);
        }
        deferred = zeros;
    }

    // Out of line: it is rare, and the digits are read in two places.
    void begin_chain() {
        settle();
        chain = true;
    }

    // One digit past the 18th: the chain's own step.
    void step(unsigned d) {
        if (d == 0 || places + deferred >= value_digits) {
            // a zero is deferred, and past the value's digits a digit counts as a zero would
            ++deferred;
            return;
        }
        places += deferred + 1;
        for (; deferred; --deferred) value *= 10;
        value = value * 10 + static_cast<int>(d);
    }

    // The digits at the lookahead, until the first other character.
    template <class Source> void read(Source &in) {
        if (!chain) {
            if (!full && !low) {
                // a leading zero adds nothing to a value of 0
                while (in.look == '0') in.next();
            }
            for (unsigned d; (d = digit(in)) <= 9; in.next()) {
                if (!room) {
                    if (full) {
                        begin_chain();
                        break;
                    }
                    high = low;
                    low = 0;
                    full = true;
                    room = chunk_digits;
                }
                low = low * 10 + d;
                --room;
            }
            if (!chain) return;
        }
        for (unsigned d; (d = digit(in)) <= 9; in.next()) step(d);
    }

    // The value, with the trailing zeros added to scale.
    extended result(int &scale) {
        if (!chain) settle();
        scale += static_cast<int>(deferred);
        return value;
    }
};

// A decimal floating number in extended precision: the mantissa's digits, a point among them,
// and an exponent letter with an optional sign and digits. False when there is no mantissa
// digit, or an exponent letter without digits.
template <class Source> bool read_float(Source &in, extended &out) {
    skip_space(in);
    bool negative = in.look == '-';
    if (negative || in.look == '+') in.next();
    mantissa m;
    int from = in.consumed();
    m.read(in);
    unsigned fraction = 0;
    if (in.look == '.') {
        in.next();
        int point = in.consumed();
        m.read(in);
        fraction = static_cast<unsigned>(in.consumed() - point);
        ++from; // the point is no digit
    }
    bool digits = in.consumed() != from;
    unsigned exponent = 0;
    if (in.look == 'e' || in.look == 'E') {
        in.next();
        bool exp_negative = in.look == '-';
        if (exp_negative || in.look == '+') in.next();
        int exp_from = in.consumed();
        for (unsigned d; (d = digit(in)) <= 9; in.next()) {
            // The exponent saturates past 10 to the 9th: only a text of a billion digits
            // could bring such a value back into range.
            if (exponent < 100000000) exponent = exponent * 10 + d;
        }
        if (in.consumed() == exp_from) return false;
        if (exp_negative) exponent = 0u - exponent;
    }
    if (!digits) return false;
    // The exponent is below 10 to the 9th and a text of fewer than 2 to the 30th digits has
    // smaller counts, so the scale fits an int.
    int scale = static_cast<int>(exponent - fraction);
    extended value = m.result(scale);
    if (scale != 0 && m.nonzero()) value = scale_by(value, scale);
    out = negative ? -value : value;
    return true;
}

// The directive loop over the format, reading from in.
template <class Source> int scan(const char *format, va_list ap, Source in) {
    int count = 0;
    const unsigned char *f = reinterpret_cast<const unsigned char *>(format);
    for (;;) {
        unsigned c = *f++;
        if (c == 0) break;
        if (_ct_class[c] & _CT_SPACE) {
            skip_space(in);
            continue;
        }
        if (c != '%') {
            if (in.look != static_cast<int>(c)) break;
            in.next();
            continue;
        }
        bool suppress = *f == '*';
        if (suppress) ++f;
        // The length modifiers may stand in any order among the width digits.
        unsigned mods = 0, width = ~0u;
        for (;; ++f) {
            c = *f;
            unsigned bit = spec_bits.bit[c];
            if (!bit) break;
            if (bit == spec_digit) {
                width = (width == ~0u ? 0 : width * 10) + (c - '0');
            } else {
                mods = add_length(mods, bit);
            }
        }
        // The format's null byte ends the scan wherever it stands after the %, even mid-directive.
        if (c == 0) break;
        ++f;
        unsigned base = 10;
        switch (c) {
        case 'o':
            base = 8;
            goto integer;
        case 'x':
        case 'X':
        case 'p':
            base = 16;
            goto integer;
        case 'i':
            base = 0;
            goto integer;
        case 'd':
        case 'u':
        integer : {
            void *arg = suppress ? nullptr : va_arg(ap, void *);
            bool negate = c == 'd' || c == 'i';
            if (c != 'p' && wide_integer(mods)) {
                if (!read_wide(in, base, arg, negate)) goto end;
            } else {
                unsigned v;
                bool negative;
                if (!read_integer(in, base, v, negative)) goto end;
                if (arg) store_integer(arg, negate && negative ? 0 - v : v, c == 'p' ? 0 : mods);
            }
            ++count;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'G': {
            void *arg = suppress ? nullptr : va_arg(ap, void *);
            extended v;
            if (!read_float(in, v)) goto end;
            if (arg) {
                if (mods & length_l) {
                    *static_cast<double *>(arg) = static_cast<double>(v);
                } else {
                    *static_cast<float *>(arg) = static_cast<float>(v);
                }
            }
            ++count;
            break;
        }
        case 's': {
            char *arg = suppress ? nullptr : va_arg(ap, char *);
            skip_space(in);
            if (in.end()) {
                if (arg) *arg = 0;
                goto end;
            }
            for (unsigned n = width; n && !in.end() && !(_ct_class[in.look] & _CT_SPACE);
                 --n, in.next()) {
                if (arg) *arg++ = static_cast<char>(in.look);
            }
            if (arg) *arg = 0;
            ++count;
            break;
        }
        case 'c': {
            char *arg = suppress ? nullptr : va_arg(ap, char *);
            if (in.end()) break;
            if (arg) *arg = static_cast<char>(in.look);
            ++count;
            in.next();
            break;
        }
        case '[': {
            bool negated = *f == '^';
            if (negated) ++f;
            const unsigned char *set = f;
            if (*f == 0) goto end;
            if (*f == ']') ++f;
            const unsigned char *close = reinterpret_cast<const unsigned char *>(
                strchr(reinterpret_cast<const char *>(f), ']'));
            if (!close) goto end;
            f = close + 1;
            // The set as 256 bits, complemented when negated: one test per character. A
            // negated set starts full, and each member's bit is set and then flipped. A
            // string's end, its null byte, is then taken out of the set, which tests it too.
            unsigned flip = negated ? ~0u : 0;
            unsigned taken[8] = {flip, flip, flip, flip, flip, flip, flip, flip};
            for (const unsigned char *m = set; m != close; ++m) {
                unsigned bit = 1u << (*m & 31);
                taken[*m >> 5] = (taken[*m >> 5] | bit) ^ (bit & flip);
            }
            char *arg = suppress ? nullptr : va_arg(ap, char *);
            unsigned n = width;
            if constexpr (Source::null_ends) {
                taken[0] &= ~1u;
                for (; n && (taken[in.look >> 5] >> (in.look & 31) & 1); --n, in.next()) {
                    if (arg) *arg++ = static_cast<char>(in.look);
                }
            } else {
                for (; n && !in.end() && (taken[in.look >> 5] >> (in.look & 31) & 1);
                     --n, in.next()) {
                    if (arg) *arg++ = static_cast<char>(in.look);
                }
            }
            if (n == width) goto end;
            if (arg) *arg = 0;
            ++count;
            break;
        }
        case 'n': {
            // The argument is as wide as the modifiers say: a wider store would overwrite the
            // bytes after it.
            void *arg = va_arg(ap, void *);
            int n = in.consumed();
            if (wide_integer(mods)) {
                *static_cast<long long *>(arg) = n;
            } else {
                store_integer(arg, static_cast<unsigned>(n), mods);
            }
            break;
        }
        case '%':
            if (in.look != '%') goto end;
            in.next();
            break;
        default:
            break;
        }
    }
end:
    in.finish();
    return count;
}

} // namespace

int _scan_string(const char *format, va_list ap, const char *string) {
    return scan(format, ap, string_source(string));
}

int _scan_stream(const char *format, va_list ap, FILE *stream) {
    return scan(format, ap, stream_source(stream));
}

int _scan_engine(const char *format, va_list ap, FILE *stream, const char *string) {
    return stream ? _scan_stream(format, ap, stream) : _scan_string(format, ap, string);
}
