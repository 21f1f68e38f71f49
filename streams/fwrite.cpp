// fwrite and its common case, inline: the text writers are in writers.cpp, the binary ones in
// binary.cpp.
#include "stream.h"

// Mostly a write goes to a writing text or line-buffered stream and fits in the buffer short
// of its last two bytes, where no byte can make the buffer go out but the sending at the last
// newline or at the end: the line writer's rules in a second copy, with no byte by byte part.
// When the buffer is empty, what it would send at once goes out straight from the caller's
// memory, in the same kernel write, and a failure leaves the same state: the kernel's part
// counted, nothing kept.
IO_REGS size_t _io_write_bytes(FILE *s, const char *src, size_t total) {
    if (total < s->buf_size) {
        // Writing nothing leaves the stream as it was: no direction switch, nothing sent.
        if (!total) return 0;
        s->quick_bin = s->buf_mode == _IONBF && !s->text_mode;
    }
    size_t room = s->buf_end - s->cur;
    if (s->quick_bin || s->repositioned || !s->writing || room <= 2 || total > room - 2 ||
        (!s->text_mode && s->buf_mode != _IOLBF))
        return _io_write_other(s, src, total);
    size_t head = total;
    if (s->buf_mode == _IOLBF) head = _io_through_last_newline(src, total);
    if (head) {
        if (s->buf_mode == _IOFBF) {
            _io_copy(s->cur, src, head);
            s->cur += head;
        } else if (s->cur == s->buf_start) {
            size_t n = _io_send_inline(s, src, head);
            s->buf_pos += n;
            if (n != head) return n;
        } else {
            _io_copy(s->cur, src, head);
            s->cur += head;
            size_t dropped;
            if (!_io_flush_buffer(s, head, dropped)) return head - dropped;
        }
    }
    if (size_t tail = total - head) {
        _io_copy(s->cur, src + head, tail);
        s->cur += tail;
    }
    return total;
}

size_t fwrite(const void *data, size_t size, size_t nmemb, FILE *stream) {
    return _io_items(
        size, nmemb,
        _io_write_bytes(stream, static_cast<const char *>(data), _io_total(size, nmemb)));
}
