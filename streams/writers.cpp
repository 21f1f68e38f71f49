// The buffered writers of text streams behind fwrite's common case: the text rules byte by
// byte, the line and unbuffered text writers. Output reaches the kernel
// when a buffer fills, before a newline that would leave two bytes of room or fewer, at the end
// of a line-buffered write that held a newline, and at the end of every write to an unbuffered
// text stream.
#include "writer.h"

[[gnu::weak]] void _io_copy_run(char *d, const char *s, size_t n) {
    memcpy(d, s, n);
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
        } else {
            // A newline here sends the buffer first, as does a full buffer before any byte.
            if (*src == '\n' || room == 0) {
                if (!w.flush()) return false;
                if (*src != '\n') continue;
            }
            w.put_byte(*src++);
            if (w.room() == 0 && !w.flush()) return false;
        }
    }
    return true;
}

// A line-buffered stream also sends what it holds after the last newline of a write, before the
// bytes that follow that newline, which stay buffered; an unbuffered one sends everything at the
// end of the write. So the only newline looked for is the last, from the end.
IO_REGS size_t _io_write_lines_slowly(FILE *s, const char *src, size_t total) {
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

void _io_write_lines(const char *src, FILE *s, size_t total, size_t *written) {
    *written = _io_write_lines_slowly(s, src, total);
}

// A weak reference: the open brings the writer of the streams it makes.
[[gnu::weak]] IO_REGS size_t _io_write_opened(FILE *s, const char *src, size_t total);

// Everything that fwrite's common case leaves: a text stream gets the line writer's rules,
// after the direction switch a reading stream needs at its first write after a seek or after
// its input met the end of the file (which ISO C allows without a seek). Only an open can make
// a binary stream or one that may not be written (its mode says so), and the open links their
// writer: a program that opens nothing has only the standard streams, line-buffered text
// streams that allow both directions.
[[gnu::noinline]] IO_REGS static size_t write_standard(FILE *s, const char *src, size_t total) {
    if (s->repositioned || !s->writing) _io_switch_to_write(s);
    return _io_write_lines_slowly(s, src, total);
}

IO_REGS size_t _io_write_other(FILE *s, const char *src, size_t total) {
    if (s->mode[0] || !s->text_mode) return _io_write_opened(s, src, total);
    return write_standard(s, src, total);
}
