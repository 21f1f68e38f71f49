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

// An integer in base (0: chosen by its prefix) with an optional sign. False when no character
// of the number was taken; the sign alone does not count.
bool read_integer(source &in, unsigned base, unsigned &value, bool &negative) {
    in.skip_space();
    negative = in.look == '-';
    if (negative || in.look == '+') in.next();
    scan_base b{base, false};
    unsigned acc = 0;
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
    bool exp_negative = false;
    unsigned deferred = 0, exp_digits = 0;
    int mantissa = 0, fraction = 0, exponent = 0;
    for (; in.look != EOF && in.look != 0; in.next()) {
        int c = in.look;
        if (_ct_class[c] & _CT_DIGIT) {
            unsigned d = static_cast<unsigned>(c - '0');
            if (letter) {
                exponent = static_cast<int>(static_cast<unsigned>(exponent) * 10 + d);
                ++exp_digits;
                continue;
            }
            ++mantissa;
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
            if (!wide) {
                value = static_cast<int>(small);
                wide = true;
            }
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
    int scale = static_cast<int>(
        (exp_negative ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent)) +
        deferred - static_cast<unsigned>(fraction));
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
        bool is_long = false, is_short = false;
        unsigned width = ~0u;
        for (;; ++f) {
            c = *f;
            if (c == 'l') {
                is_long = true;
            } else if (c == 'h') {
                is_short = true;
            } else if (_ct_class[c] & _CT_DIGIT) {
                width = (width == ~0u ? 0 : width * 10) + (c - '0');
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
            unsigned v;
            bool negative;
            if (!read_integer(in, base, v, negative)) goto end;
            if (arg) {
                if ((c == 'd' || c == 'i') && negative) v = 0 - v;
                if (c == 'p') {
                    *static_cast<void **>(arg) = reinterpret_cast<void *>(v);
                } else if (is_long) {
                    *static_cast<unsigned long *>(arg) = v;
                } else if (is_short) {
                    *static_cast<unsigned short *>(arg) = static_cast<unsigned short>(v);
                } else {
                    *static_cast<unsigned *>(arg) = v;
                }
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
                if (is_long) {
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
            void *arg = va_arg(ap, void *);
            // With h the argument is a short: an int would overwrite the two bytes after it.
            if (is_short && !is_long) {
                *static_cast<short *>(arg) = static_cast<short>(in.consumed());
            } else {
                *static_cast<int *>(arg) = in.consumed();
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
