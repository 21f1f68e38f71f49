// The formatter's one writer: where a run's characters go, a stream or the caller's buffer, and
// the copy and fill that every text written in place uses.
#pragma once

#include <stddef.h>
#include <string.h>
#include "streams/stream.h"

// n bytes from s to d; returns the end. Mostly a few bytes: a loop, and memcpy only for a
// longer run, whose call then costs little.
static inline char *fmt_copy(char *d, const char *s, size_t n) {
    if (n > 16) {
        memcpy(d, s, n);
        return d + n;
    }
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
    return d + n;
}

// n copies of c at d; returns the end. Fields are mostly narrow: a loop, which links no memset.
static inline char *fmt_fill(char *d, char c, size_t n) {
    for (size_t i = 0; i < n; ++i) d[i] = c;
    return d + n;
}

// After characters were stored straight into a stream's buffer: the fields that the fast path
// would have left behind for the last of them.
static inline void fmt_stored(FILE *f, char last) {
    f->put_char = last;
    f->quick_bin = 0;
    f->quick_text = 0;
}

// Where one run's characters go: the stream, or the caller's buffer when stream is null. count
// wraps modulo 2 to the 32nd, as the int that reports it does. A stream takes characters that
// hold no newline straight into its buffer while the fast path would store every one of them,
// each through the fast path when it would not, and strings as fputs writes them. Nothing more
// goes to a stream after a write failed in this run (vfprintf clears err for the call), so that
// the file holds a prefix of the run's text, never a text with a hole in it.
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

    // n characters that hold no newline.
    void put_chars(const char *s, size_t n) {
        count += n;
        if (stream)
            stream_chars(s, n);
        else
            buf = fmt_copy(buf, s, n);
    }

    // n copies of c, which is not a newline.
    void put_fill(char c, size_t n) {
        count += n;
        if (stream)
            stream_fill(c, n);
        else
            buf = fmt_fill(buf, c, n);
    }

    // A string of n characters: to a stream in one fwrite, exactly as fputs writes a string.
    void put_string(const char *s, size_t n);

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

    // A write to the stream failed in this call: the call stops there.
    bool failed() const { return stream && stream->err; }

  private:
    void stream_chars(const char *s, size_t n);
    void stream_fill(char c, size_t n);
};
