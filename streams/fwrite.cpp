// fwrite and the two buffered writers. Output reaches the kernel when a buffer fills, before a
// newline that would leave two bytes of room or fewer, at the end of a line-buffered write that
// held a newline, and at the end of every write to an unbuffered text stream.
#include <string.h>
#include "stream.h"

namespace {

// One buffered write in progress: the bytes it has accepted so far, and how many of them sit in
// the buffer since the buffer last went out. A failed flush takes back those the kernel did not
// take, so that the count only holds what reached the file or is still on its way there.
struct writer {
    FILE *s;
    size_t written = 0;
    size_t mine = 0;

    size_t room() const { return s->buf_end - s->cur; }

    void put(const char *src, size_t n) {
        memcpy(s->cur, src, n);
        s->cur += n;
        written += n;
        mine += n;
    }

    void put_newline() {
        *s->cur++ = '\n';
        ++written;
        ++mine;
    }

    bool flush() {
        size_t dropped;
        bool ok = _io_flush_buffer(s, mine, dropped);
        written -= dropped;
        mine = 0;
        return ok;
    }

    // Copies n bytes, writing the buffer out each time they reach its end.
    bool fill(const char *&src, size_t n) {
        for (size_t r; n >= (r = room()); n -= r) {
            put(src, r);
            src += r;
            if (!flush()) return false;
        }
        put(src, n);
        src += n;
        return true;
    }
};

} // namespace

void _io_write_binary(const char *src, FILE *s, size_t total, size_t *written) {
    writer w{s};
    size_t room = w.room();
    if (total < room) {
        w.put(src, total);
        *written = w.written;
        return;
    }
    // A write that exactly fills the buffer flushes it at once.
    w.put(src, room);
    src += room;
    bool ok = w.flush();
    *written = w.written;
    if (!ok) return;
    size_t rest = total - room;
    if (rest > s->buf_size) {
        s->quick_bin = 1;
        int n;
        _io_write(s, src, rest, &n);
        s->buf_pos += n;
        *written += n;
        return;
    }
    w.put(src, rest);
    *written = w.written;
}

static void write_lines(writer &w, const char *src, size_t total) {
    FILE *s = w.s;
    const char *end = src + total;
    const char *nl = static_cast<const char *>(memchr(src, '\n', total));
    bool any_newline = nl != nullptr;
    for (; nl; nl = static_cast<const char *>(memchr(src, '\n', end - src))) {
        if (!w.fill(src, nl - src)) return;
        if (w.room() <= 2 && !w.flush()) return;
        w.put_newline();
        ++src;
    }
    if (any_newline && s->buf_mode == _IOLBF && s->cur != s->buf_start && !w.flush()) return;
    if (src != end && !w.fill(src, end - src)) return;
    if (s->buf_mode == _IONBF && s->cur != s->buf_start) w.flush();
}

void _io_write_lines(const char *src, FILE *s, size_t total, size_t *written) {
    writer w{s};
    write_lines(w, src, total);
    *written = w.written;
}

void _io_write_buffered(const void *data, size_t size, size_t nmemb, FILE *stream, size_t total,
                        size_t *items) {
    if (stream->repositioned) _io_switch_to_write(stream);
    size_t written;
    const char *src = static_cast<const char *>(data);
    if (stream->text_mode || stream->buf_mode == _IOLBF)
        _io_write_lines(src, stream, total, &written);
    else
        _io_write_binary(src, stream, total, &written);
    *items = _io_items(size, nmemb, written);
}

size_t fwrite(const void *data, size_t size, size_t nmemb, FILE *stream) {
    size_t total = _io_total(size, nmemb);
    if (total < stream->buf_size)
        stream->quick_bin = stream->buf_mode == _IONBF && !stream->text_mode;
    if (stream->quick_bin) {
        // Bytes that the character fast path left in the buffer go first, so that an
        // unbuffered binary stream keeps its output in order.
        size_t dropped;
        if (stream->writing && stream->cur != stream->buf_start &&
            !_io_flush_buffer(stream, 0, dropped))
            return 0;
        int w;
        _io_write(stream, data, total, &w);
        stream->buf_pos += w;
        return _io_items(size, nmemb, w);
    }
    size_t items;
    _io_write_buffered(data, size, nmemb, stream, total, &items);
    return items;
}
