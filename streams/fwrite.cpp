// fwrite and the two buffered writers. Output reaches the kernel when a buffer fills, before a
// newline that would leave two bytes of room or fewer, at the end of a line-buffered write that
// held a newline, and at the end of every write to an unbuffered text stream.
#include <string.h>
#include <velt/strings.h>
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

    // n bytes straight from the caller's memory, in place of a buffer that would have held
    // exactly them and been sent whole.
    bool send(const char *src, size_t n) {
        int m;
        _io_write(s, src, n, &m);
        s->buf_pos += m;
        written += m;
        return static_cast<size_t>(m) == n;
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

// The rules of a text stream, byte by byte: a newline with two bytes of room or fewer sends the
// buffer first; any other byte that fills the buffer sends it after. Newlines matter only where
// two bytes of room or fewer are left, so all but the buffer's last two bytes are filled in one
// copy, without looking for newlines. An empty buffer that a write would fill and send whole,
// with no newline in its last two bytes, goes out whole: those bytes are sent from the caller's
// memory, in the same kernel write. False when a kernel write failed.
static bool write_text(writer &w, const char *src, size_t total) {
    const char *end = src + total;
    size_t size = w.s->buf_size;
    while (src != end) {
        size_t room = w.room(), n = end - src;
        if (room == size && n >= size && src[size - 2] != '\n' && src[size - 1] != '\n') {
            if (!w.send(src, size)) return false;
            src += size;
        } else if (room > 2) {
            if (n > room - 2) n = room - 2;
            w.put(src, n);
            src += n;
        } else if (*src == '\n' || room == 0) {
            if (!w.flush()) return false;
            if (*src == '\n') {
                w.put_newline();
                ++src;
            }
        } else {
            w.put(src++, 1);
            if (w.room() == 0 && !w.flush()) return false;
        }
    }
    return true;
}

// A line-buffered stream also sends what it holds after the last newline of a write, before the
// bytes that follow that newline, which stay buffered; an unbuffered one sends everything at the
// end of the write. So the only newline searched for is the last, from the end.
void _io_write_lines(const char *src, FILE *s, size_t total, size_t *written) {
    writer w{s};
    size_t head = total;
    bool send = s->buf_mode == _IONBF;
    if (s->buf_mode == _IOLBF) {
        auto nl = static_cast<const char *>(_str_last_byte(src, '\n', total));
        head = nl ? nl + 1 - src : 0;
        send = nl;
    }
    if (write_text(w, src, head) && (!send || s->cur == s->buf_start || w.flush()))
        write_text(w, src + head, total - head);
    *written = w.written;
}

void _io_write_buffered(const void *data, size_t size, size_t nmemb, FILE *stream, size_t total,
                        size_t *items) {
    // A reading stream turns to writing at its first buffered write after a seek, and also
    // after its input met the end of the file, which ISO C allows without one.
    if (stream->repositioned || !stream->writing) _io_switch_to_write(stream);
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
