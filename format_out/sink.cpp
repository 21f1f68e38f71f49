// The writer's slower ways: runs of characters, fills and strings, and characters one at a time
// where the stream lacks room.
#include "sink.h"

void fmt_sink::put_chars(const char *s, size_t n) {
    count += n;
    if (!stream) {
        buf = fmt_copy(buf, s, n < room() ? n : room());
        return;
    }
    if (stream->err) return;
    if (n && _io_fast_room(stream) >= n) {
        stream->cur = fmt_copy(stream->cur, s, n);
        fmt_stored(stream, s[n - 1]);
    } else {
        for (size_t i = 0; i < n && !stream->err; ++i) _io_fast_putc(s[i], stream);
    }
}

void fmt_sink::put_fill(char c, size_t n) {
    count += n;
    if (!stream) {
        buf = fmt_fill(buf, c, n < room() ? n : room());
        return;
    }
    if (!n || stream->err) return;
    if (_io_fast_room(stream) >= n) {
        stream->cur = fmt_fill(stream->cur, c, n);
        fmt_stored(stream, c);
    } else {
        for (size_t i = 0; i < n && !stream->err; ++i) _io_fast_putc(c, stream);
    }
}

void fmt_sink::put_string(const char *s, size_t n) {
    count += n;
    if (!stream)
        buf = fmt_copy(buf, s, n < room() ? n : room());
    else if (!stream->err)
        fwrite(s, n, 1, stream);
}
