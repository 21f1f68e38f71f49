// The buffered writers behind fwrite's common case: the text rules byte by byte, the line and
// unbuffered text writers, the binary writer and the direct path. Output reaches the kernel
// when a buffer fills, before a newline that would leave two bytes of room or fewer, at the end
// of a line-buffered write that held a newline, and at the end of every write to an unbuffered
// text stream.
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
        _io_copy(s->cur, src, n);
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
        size_t m = _io_send(s, src, n);
        s->buf_pos += m;
        written += m;
        return m == n;
    }

    bool flush() {
        size_t dropped;
        bool ok = _io_flush_buffer(s, mine, dropped);
        written -= dropped;
        mine = 0;
        return ok;
    }
};

} // namespace

// Binary streams that are fully buffered or unbuffered. A write that exactly fills the buffer
// sends it at once; a rest of more than a buffer's worth after that goes straight out.
static size_t write_binary(FILE *s, const char *src, size_t total) {
    writer w{s};
    size_t room = w.room();
    if (total < room) {
        w.put(src, total);
        return w.written;
    }
    w.put(src, room);
    src += room;
    if (!w.flush()) return w.written;
    size_t rest = total - room;
    if (rest > s->buf_size) {
        s->quick_bin = 1;
        size_t n = _io_send(s, src, rest);
        s->buf_pos += n;
        return w.written + n;
    }
    w.put(src, rest);
    return w.written;
}

// The rules of a text stream, byte by byte: a newline with two bytes of room or fewer sends the
// buffer first; any other byte that fills the buffer sends it after. Newlines matter only where
// two bytes of room or fewer are left, so all but the buffer's last two bytes are filled in one
// copy, without looking for newlines. An empty buffer that a write would fill and send whole,
// with no newline in its last two bytes, goes out whole: those bytes are sent from the caller's
// memory, in the same kernel write. False when a kernel write failed.
[[gnu::noinline]] static bool write_text(writer &w, const char *src, size_t total) {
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
// end of the write. So the only newline looked for is the last, from the end.
[[gnu::noinline]] static size_t write_lines_slowly(FILE *s, const char *src, size_t total) {
    writer w{s};
    size_t head = total;
    bool send = s->buf_mode == _IONBF;
    if (s->buf_mode == _IOLBF) {
        head = _io_through_last_newline(src, total);
        send = head;
    }
    if (write_text(w, src, head) && (!send || s->cur == s->buf_start || w.flush()))
        write_text(w, src + head, total - head);
    return w.written;
}

void _io_write_binary(const char *src, FILE *s, size_t total, size_t *written) {
    *written = write_binary(s, src, total);
}

void _io_write_lines(const char *src, FILE *s, size_t total, size_t *written) {
    *written = write_lines_slowly(s, src, total);
}

// A reading stream turns to writing at its first buffered write after a seek, and also after
// its input met the end of the file, which ISO C allows without one.
static size_t write_buffered(FILE *s, const char *src, size_t total) {
    if (s->repositioned || !s->writing) _io_switch_to_write(s);
    if (s->text_mode || s->buf_mode == _IOLBF) return write_lines_slowly(s, src, total);
    return write_binary(s, src, total);
}

void _io_write_buffered(const void *data, size_t size, size_t nmemb, FILE *stream, size_t total,
                        size_t *items) {
    *items = _io_items(size, nmemb, write_buffered(stream, static_cast<const char *>(data), total));
}

// Straight to the kernel, or through the buffer when the common case below does not apply.
// Bytes that the character fast path left in the buffer go to the kernel first, so that an
// unbuffered binary stream keeps its output in order.
IO_REGS size_t _io_write_other(FILE *s, const char *src, size_t total) {
    if (!s->quick_bin) return write_buffered(s, src, total);
    size_t dropped;
    if (!s->writing) _io_switch_to_write(s);
    if (s->cur != s->buf_start && !_io_flush_buffer(s, 0, dropped)) return 0;
    size_t n = _io_send(s, src, total);
    s->buf_pos += n;
    return n;
}

