// The sink's slower ways: characters one at a time where the stream lacks room, and strings.
#include "format.h"

// n characters that hold no newline, each as the fast path takes it, in one copy when the
// stream has room for them all.
void fmt_sink::put_chars(const char *s, size_t n) {
    count += n;
    if (!stream) {
        fmt_copy(buf, s, n);
        buf += n;
    } else if (n && _io_fast_room(stream) >= n) {
        fmt_copy(stream->cur, s, n);
        stream->cur += n;
        fmt_stored(stream, s[n - 1]);
    } else {
        for (size_t i = 0; i < n; ++i) _io_fast_putc(s[i], stream);
    }
}

// n copies of c, which is not a newline.
void fmt_sink::put_fill(char c, size_t n) {
    count += n;
    char *p;
    if (!stream) {
        p = buf;
        buf += n;
    } else if (n && _io_fast_room(stream) >= n) {
        p = stream->cur;
        stream->cur += n;
        fmt_stored(stream, c);
    } else {
        for (size_t i = 0; i < n; ++i) _io_fast_putc(c, stream);
        return;
    }
    fmt_set(p, c, n);
}

// A string of n characters: to a stream in one fwrite, exactly as fputs writes a string.
void fmt_sink::put_string(const char *s, size_t n) {
    count += n;
    if (stream) {
        fwrite(s, n, 1, stream);
    } else {
        fmt_copy(buf, s, n);
        buf += n;
    }
}
