// The writers of the streams that an open made: the binary writer for fully buffered and
// unbuffered binary streams, the line writer's rules for the others, the direct path, and the
// refusal of a write that the stream's mode does not allow. Linked with the open, since only an
// open makes a binary stream or one that may not be written.
#include "writer.h"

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

void _io_write_binary(const char *src, FILE *s, size_t total, size_t *written) {
    *written = write_binary(s, src, total);
}

// A reading stream turns to writing at its first buffered write after a seek, and also after
// its input met the end of the file, which ISO C allows without one.
static size_t write_buffered(FILE *s, const char *src, size_t total) {
    if (s->repositioned || !s->writing) {
        if (!_io_may_write(s)) return _io_refuse(s);
        _io_switch_to_write(s);
    }
    if (s->text_mode || s->buf_mode == _IOLBF) return _io_write_lines_slowly(s, src, total);
    return write_binary(s, src, total);
}

void _io_write_buffered(const void *data, size_t size, size_t nmemb, FILE *stream, size_t total,
                        size_t *items) {
    *items = _io_items(size, nmemb, write_buffered(stream, static_cast<const char *>(data), total));
}

// Straight to the kernel, or through the buffer when fwrite's common case does not apply.
// Bytes that the character fast path left in the buffer go to the kernel first, so that an
// unbuffered binary stream keeps its output in order. putc stores without clearing quick_bin:
// on a buffered stream, bytes it left make the write a buffered one, as they would had it
// cleared the flag.
IO_REGS size_t _io_write_opened(FILE *s, const char *src, size_t total) {
    if (!s->quick_bin || (s->cur != s->buf_start && s->writing && s->buf_mode != _IONBF))
        return write_buffered(s, src, total);
    size_t dropped;
    if (!s->writing) {
        if (!_io_may_write(s)) return _io_refuse(s);
        _io_switch_to_write(s);
    }
    if (s->cur != s->buf_start && !_io_flush_buffer(s, 0, dropped)) return 0;
    size_t n = _io_send(s, src, total);
    s->buf_pos += n;
    return n;
}
