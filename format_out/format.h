// The formatter's own helpers: the sink that a run writes through, the gatherer of strings for
// one fwrite, the digits of integers and the floating writer behind _fmt_float.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <string.h>
#include <velt/format_out.h>
#include "streams/stream.h"

// After characters were stored straight into a stream's buffer: the fields that the fast path
// would have left behind for the last of them.
static inline void fmt_stored(FILE *f, char last) {
    f->put_char = last;
    f->quick_bin = 0;
    f->quick_text = 0;
}

// n copies of c at p; returns the end. Fields are mostly narrow: a loop, which links no memset.
static inline char *fmt_set(char *p, char c, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = c;
    return p + n;
}

static inline void fmt_copy(char *dst, const char *src, size_t n) {
    if (n > 16) {
        memcpy(dst, src, n);
        return;
    }
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
}

// Where one run's characters go: the stream, or the caller's buffer when stream is null. count
// wraps modulo 2 to the 32nd, as the int that reports it does.
struct fmt_sink {
    FILE *stream;
    char *buf;
    unsigned count;

    // One character: a stream gets the whole int through the fast path, the buffer its low byte.
    void put(int c) {
        ++count;
        if (stream)
            _io_fast_putc(c, stream);
        else
            *buf++ = static_cast<char>(c);
    }

    // n characters that hold no newline, each as the fast path takes it, in one copy when the
    // stream has room for them all.
    void put_chars(const char *s, size_t n);

    // n copies of c, which is not a newline.
    void put_fill(char c, size_t n);

    // Where n characters that hold no newline can be written in place: the buffer, or the
    // stream's buffer when the fast path would store every one of them; null otherwise.
    char *place(size_t n) {
        if (!stream) return buf;
        return _io_fast_room(stream) >= n ? stream->cur : nullptr;
    }

    // After n characters were written at place(n).
    void placed(size_t n) {
        if (!n) return;
        count += n;
        if (stream) {
            stream->cur += n;
            fmt_stored(stream, stream->cur[-1]);
        } else {
            buf += n;
        }
    }

    // A string of n characters: to a stream in one fwrite, exactly as fputs writes a string.
    void put_string(const char *s, size_t n);

    // A write to the stream failed in this call (vfprintf clears err for the call): the call
    // stops there, so that the file holds a prefix of its text.
    bool failed() const { return stream && stream->err; }
};

// A string on its way to a sink: written straight into the caller's buffer, or gathered in an
// area that goes to the stream in one fwrite when the string is done. Only a string longer
// than the area goes out in more than one.
class fmt_text {
  public:
    explicit fmt_text(char *dest) : p(dest), lim(nullptr), area(dest), stream(nullptr) {}
    fmt_text(FILE *s, char (&a)[_FMT_FLOAT_AREA]) : p(a), lim(a + sizeof a), area(a), stream(s) {}

    void put(char c) { write(&c, 1); }
    void write(const char *s, size_t n);
    void fill(char c, size_t n);
    // For the buffer: where the string ends. For a stream: sends what is gathered.
    char *finish() {
        if (stream) spill();
        return p;
    }

  private:
    char *p;
    char *lim; // null for the buffer, which has no bound
    char *area;
    FILE *stream;

    // Nothing more goes out after a failed write in this call.
    void spill() {
        if (!stream->err) fwrite(area, p - area, 1, stream);
        p = area;
    }
};

// "00" to "99": two decimal digits per division.
struct fmt_pairs {
    char text[200];
    constexpr fmt_pairs() : text() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
inline constexpr fmt_pairs fmt_digit_pairs;

struct fmt_powers {
    unsigned of_ten[10];
    constexpr fmt_powers() : of_ten() {
        unsigned p = 1;
        for (unsigned &v : of_ten) {
            v = p;
            p *= 10;
        }
    }
};
inline constexpr fmt_powers fmt_powers_of_ten;

// The number of decimal digits of v; none for zero.
static inline size_t fmt_decimal_length(unsigned v) {
    if (!v) return 0;
    // bits * 1233 / 4096 is bits * log10(2), one below the digit count or equal to it.
    unsigned t = static_cast<unsigned>(32 - __builtin_clz(v)) * 1233 >> 12;
    return t + (v >= fmt_powers_of_ten.of_ten[t]);
}

// The decimal digits of v, written backwards so that they end just before end; returns the
// first. Zero gives no digit. Division by 100 is a multiplication: no 64-bit division here.
static inline char *fmt_decimal(unsigned v, char *end) {
    char *p = end;
    while (v >= 100) {
        unsigned q = v / 100;
        const char *pair = fmt_digit_pairs.text + 2 * (v - q * 100);
        p -= 2;
        p[0] = pair[0];
        p[1] = pair[1];
        v = q;
    }
    if (v >= 10) {
        p -= 2;
        p[0] = fmt_digit_pairs.text[2 * v];
        p[1] = fmt_digit_pairs.text[2 * v + 1];
    } else if (v) {
        *--p = static_cast<char>('0' + v);
    }
    return p;
}

// The text of a floating conversion: width - length spaces when the width is larger, the sign
// ("-" for a negative value, otherwise flag unless it is 0), then the number. Returns the number
// of characters put.
size_t fmt_float_write(fmt_text &t, double value, int letter, int width, int precision, char flag);

// A floating conversion to a sink: into the buffer directly, to a stream gathered for one
// fwrite (or several, for a text longer than the gathering area).
void fmt_put_float(fmt_sink &out, double value, int letter, int width, int precision, char flag);

// The conversions that an entry links into a run. A call whose format the compiler saw holds no
// floating conversion goes to an entry that leaves float out, and one whose directives are all
// short (%d, %s, %c, %n, %%) to an entry that leaves the directive out as well: a program whose
// every call went there links neither. Nothing calls a part that its entry left out.
struct fmt_parts;
using fmt_float_part = void (*)(fmt_sink &, double, int, int, int, char);
using fmt_directive_part = int (*)(const char **, FILE *, char *, va_list *, int,
                                   const fmt_parts *);
struct fmt_parts {
    fmt_float_part put_float;
    fmt_directive_part directive;
};

// Every part: what _fmt_engine and the printing functions run with.
extern const fmt_parts fmt_all_parts;

// _fmt_engine and _fmt_directive with the parts that this run has.
int fmt_run(const char *format, va_list ap, FILE *stream, char *buffer, const fmt_parts *parts);
int fmt_directive(const char **format, FILE *stream, char *buffer, va_list *ap, int count,
                  const fmt_parts *parts);
