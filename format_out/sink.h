// The formatter's one writer: where a run's characters go, a stream or the caller's buffer, and
// the copy and fill that every text written in place uses.
#pragma once

#include <stddef.h>
#include <string.h>
#include "streams/stream.h"

// n bytes from s to d; returns the end. Mostly a few bytes: a loop, and memcpy only for a
// longer run, whose call then costs little. The loops here test at their end, so that code
// built for size (the writer's slower ways) takes no extra jump for each byte either.
static inline char *fmt_copy(char *d, const char *s, size_t n) {
    if (n > 16) {
        memcpy(d, s, n);
        return d + n;
    }
    char *end = d + n;
    if (n) {
        do {
            *d++ = *s++;
        } while (d != end);
    }
    return end;
}

// n copies of c at d; returns the end. Fields are mostly narrow: a loop, which links no memset.
static inline char *fmt_fill(char *d, char c, size_t n) {
    char *end = d + n;
    if (n) {
        do {
            *d++ = c;
        } while (d != end);
    }
    return end;
}

// After characters were stored straight into a stream's buffer: the fields that the fast path
// would have left behind for the last of them.
static inline void fmt_stored(FILE *f, char last) {
    f->put_char = last;
    f->quick_bin = 0;
    f->quick_text = 0;
}

// The buffer's bound of sprintf, which has none: the top of the address space.
inline char *const fmt_unbounded = reinterpret_cast<char *>(~static_cast<__UINTPTR_TYPE__>(0));

// Where one run's characters go: the stream, or the caller's buffer when stream is null. The
// buffer takes characters up to lim and counts the rest without storing them (snprintf's cut;
// sprintf's lim is fmt_unbounded). count wraps modulo 2 to the 32nd, and too_long tells a text
// longer than INT_MAX: only a directive with a large width or precision, or a long string, adds
// enough to wrap it (less than 2^32 each), and each of them checks (see grown). A stream takes
// characters that hold no newline straight into its buffer while the fast path would store every
// one of them, each through the fast path when it would not, and strings as fputs writes them.
// Nothing more goes to a stream after a write failed in this run (vfprintf clears err for the
// call), so that the file holds a prefix of the run's text, never a text with a hole in it.
struct fmt_sink {
    FILE *stream;
    char *buf;
    char *lim;
    unsigned count;
    bool too_long;

    size_t room() const { return static_cast<size_t>(lim - buf); }

    // One character: a stream gets the whole int through the fast path, the buffer its low byte.
    void put(int c) {
        ++count;
        if (stream)
            _io_fast_putc(c, stream);
        else if (buf != lim)
            *buf++ = static_cast<char>(c);
    }

    // n characters that hold no newline.
    void put_chars(const char *s, size_t n);

    // n copies of c, which is not a newline.
    void put_fill(char c, size_t n);

    // A string of n characters: to a stream in one fwrite, exactly as fputs writes a string.
    void put_string(const char *s, size_t n);

    // Where n characters that hold no newline can be written in place: the buffer when they fit
    // before lim, or the stream's buffer when the fast path would store every one of them; null
    // otherwise. In line also where the code is built for size: the floating conversion asks on
    // every number, and a call costs more than the test.
    [[gnu::always_inline]] char *place(size_t n) {
        if (!stream) return room() >= n ? buf : nullptr;
        return _io_fast_room(stream) >= n ? stream->cur : nullptr;
    }

    // After n characters were written at place(n); in line for the same reason.
    [[gnu::always_inline]] void placed(size_t n) {
        if (!n) return;
        count += n;
        if (stream) {
            stream->cur += n;
            fmt_stored(stream, stream->cur[-1]);
        } else {
            buf += n;
        }
    }

    // A write to the stream failed in this call: the call stops there.
    bool failed() const { return stream && stream->err; }

    // What the printing functions return: the count, or -1 for a text longer than INT_MAX.
    int result() const { return too_long || count > 0x7fffffff ? -1 : static_cast<int>(count); }

    // After a directive that may have added many characters to a count that was before: less
    // than 2^32, so a count that went past INT_MAX and wrapped is now below before. One that
    // went past without wrapping is marked too, since the literal text and short directives
    // after it, which do not check, could still wrap it.
    void grown(unsigned before) { too_long |= (count < before) | (count > 0x7fffffff); }
};
