// The scanning engine behind fscanf, scanf and sscanf: the directive loop over the format, one
// character of lookahead from a stream or a string, and the conversions with their own integer
// and floating readers.
#include <stdarg.h>
#include <string.h>
#include <velt/format_in.h>
#include <velt/streams.h>
#include "format_in/scan.h"

namespace {

using extended = long double;

// Where characters come from. The lookahead is the next character not yet consumed, EOF at the
// end of input: the end of a stream, or the terminating null byte of a string, which is never
// read past.
struct source {
    FILE *stream;
    const unsigned char *pos;
    const unsigned char *start;
    int look;
    int taken; // characters consumed from a stream

    // Consumes the lookahead, which is never EOF here, and reads the next character.
    void next() {
        if (stream) {
            ++taken;
            look = fgetc(stream);
        } else {
            read_string();
        }
    }

    void read_string() {
        look = *pos;
        if (look) {
            ++pos;
        } else {
            look = EOF;
        }
    }

    // Characters consumed so far, the lookahead not counted.
    int consumed() const {
        if (stream) return taken;
        return static_cast<int>(pos - start) - (look != EOF);
    }

    void skip_space() {
        while (_ct_class[look] & _CT_SPACE) next();
    }
};

// An integer in base (0: chosen by its prefix) with an optional sign, accumulated in T and
// wrapping modulo its range. False when no character of the number was taken; the sign alone
// does not count.
template <class T> bool read_integer(source &in, unsigned base, T &value, bool &negative) {
    in.skip_space();
    negative = in.look == '-';
    if (negative || in.look == '+') in.next();
    scan_base b{base, false};
    T acc = 0;
    bool taken = false;
    for (;; in.next()) {
        int v = _scan_int_step(in.look, b, false);
        if (v == scan_int_end) break;
        if (v != scan_int_skip) acc = acc * b.base + static_cast<unsigned>(v);
        taken = true;
    }
    value = acc;
    return taken;
}

// The length modifiers of one conversion specification as bits: l, a second l, h, a second
// h, j, and z or t (a doubled j or z sets a bit above its own, which means nothing). No
// modifier is 0.
constexpr unsigned length_l = 1, length_ll = 2, length_h = 4, length_hh = 8, length_j = 16,
                   length_zt = 32;

// The bit of each length letter, 0 for every other character, and the modifiers with such a
// bit added: a letter seen twice sets the bit above its own (l and ll, h and hh).
struct length_table {
    unsigned char bit[256];
};

constexpr length_table make_length_table() {
    length_table t{};
    for (int c = 0; c < 256; ++c) {
        t.bit[c] = c == 'l'               ? length_l
                   : c == 'h'             ? length_h
                   : c == 'j'             ? length_j
                   : c == 'z' || c == 't' ? length_zt
                                          : 0;
    }
    return t;
}

constexpr length_table length_bits = make_length_table();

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
// sign came: out of line, so that it costs the common conversions nothing.
inline bool read_wide(source &in, unsigned base, void *arg, bool negate) {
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

// A decimal floating number in extended precision. Zeros after a non-zero digit are deferred
// until a non-zero digit follows, so that trailing zeros cost no multiplication and go into the
// scale instead. False when there is no mantissa digit, or an exponent letter without digits.
bool read_float(source &in, extended &out) {
    in.skip_space();
    bool negative = in.look == '-';
    if (negative || in.look == '+') in.next();
    // The digits are gathered as an integer while the value stays below 10 to the 9th; up to
    // 2 to the 64th every step of the extended chain is exact, so the value is the same.
    unsigned small = 0, places = 0;
    extended value = 0;
    bool wide = false, nonzero = false, point = false, letter = false, exp_sign = false;
    bool exp_negative = false, mantissa = false;
    unsigned deferred = 0, exp_digits = 0, fraction = 0, exponent = 0;
    for (; in.look != EOF && in.look != 0; in.next()) {
        int c = in.look;
        if (_ct_class[c] & _CT_DIGIT) {
            unsigned d = static_cast<unsigned>(c - '0');
            if (letter) {
                // The exponent saturates past 10 to the 9th: only a text of a billion digits
                // could bring such a value back into range.
                if (exponent < 100000000) exponent = exponent * 10 + d;
                ++exp_digits;
                continue;
            }
            mantissa = true;
            if (point) ++fraction;
            if (d == 0) {
                // a leading zero adds nothing to a value of 0
                if (nonzero) ++deferred;
                continue;
            }
            nonzero = true;
            if (!wide && places + deferred < 9) {
                places += deferred + 1;
                for (; deferred; --deferred) small *= 10;
                small = small * 10 + d;
                continue;
            }
            if (places + deferred >= value_digits) {
                // past the value's digits a digit counts as a zero would
                ++deferred;
                continue;
            }
            if (!wide) {
                value = static_cast<int>(small);
                wide = true;
            }
            places += deferred + 1;
            for (; deferred; --deferred) value *= 10;
            value = value * 10 + static_cast<int>(d);
        } else if (c == '.' && !point && !letter) {
            point = true;
        } else if ((c == 'e' || c == 'E') && !letter) {
            letter = true;
        } else if ((c == '+' || c == '-') && letter && !exp_digits && !exp_sign) {
            exp_sign = true;
            exp_negative = c == '-';
        } else {
            break;
        }
    }
    if (!mantissa || (letter && !exp_digits)) return false;
    if (!wide) value = static_cast<int>(small);
    // The exponent is below 10 to the 9th and a text of fewer than 2 to the 30th digits has
    // smaller counts, so the scale fits an int.
    int scale = static_cast<int>((exp_negative ? 0u - exponent : exponent) + deferred - fraction);
    if (scale != 0 && nonzero) value = scale_by(value, scale);
    out = negative ? -value : value;
    return true;
}

} // namespace

int _scan_engine(const char *format, va_list ap, FILE *stream, const char *string) {
    const unsigned char *text = reinterpret_cast<const unsigned char *>(string);
    source in{stream, text, text, EOF, 0};
    if (stream) {
        in.look = fgetc(stream);
    } else {
        in.read_string();
    }
    int count = 0;
    const unsigned char *f = reinterpret_cast<const unsigned char *>(format);
    for (;;) {
        unsigned c = *f++;
        if (c == 0) break;
        if (_ct_class[c] & _CT_SPACE) {
            in.skip_space();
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
            if (_ct_class[c] & _CT_DIGIT) {
                width = (width == ~0u ? 0 : width * 10) + (c - '0');
            } else if (unsigned bit = length_bits.bit[c]) {
                mods = add_length(mods, bit);
            } else {
                break;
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
            in.skip_space();
            if (in.look == EOF) {
                if (arg) *arg = 0;
                goto end;
            }
            for (unsigned n = 0; n < width && in.look != EOF && !(_ct_class[in.look] & _CT_SPACE);
                 ++n, in.next()) {
                if (arg) *arg++ = static_cast<char>(in.look);
            }
            if (arg) *arg = 0;
            ++count;
            break;
        }
        case 'c': {
            char *arg = suppress ? nullptr : va_arg(ap, char *);
            if (in.look == EOF) break;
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
            // The set as 256 bits, complemented when negated: one test per character.
            unsigned taken[8] = {};
            for (const unsigned char *m = set; m != close; ++m) taken[*m >> 5] |= 1u << (*m & 31);
            if (negated)
                for (unsigned &w : taken) w = ~w;
            char *arg = suppress ? nullptr : va_arg(ap, char *);
            unsigned n = 0;
            for (; n < width && in.look != EOF && (taken[in.look >> 5] >> (in.look & 31) & 1);
                 ++n, in.next()) {
                if (arg) *arg++ = static_cast<char>(in.look);
            }
            if (n == 0) goto end;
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
    if (stream && in.look != EOF) _io_unread(stream, in.look, !in.taken);
    return count;
}
