#include <string.h>
#include "stream.h"

bool _io_flush_buffer(FILE *s, size_t mine, size_t &dropped) {
    size_t pending = s->cur - s->buf_start;
    int w;
    _io_write(s, s->buf_start, pending, &w);
    size_t taken = static_cast<size_t>(w);
    s->buf_pos += w;
    dropped = 0;
    if (taken == pending) {
        s->cur = s->buf_start;
        return true;
    }
    size_t earlier = pending - mine;
    size_t keep = earlier > taken ? earlier - taken : 0;
    dropped = earlier > taken ? mine : pending - taken;
    memmove(s->buf_start, s->buf_start + taken, keep);
    s->cur = s->buf_start + keep;
    return false;
}

bool _io_flush_pending(FILE *s) {
    if (s->cur == s->buf_start || s->writing != 1) return true;
    size_t dropped;
    return _io_flush_buffer(s, 0, dropped);
}

// A reading stream keeps its unread input: only pending output is handed over.
static int flush_one(FILE *s) {
    if (s->cur == s->buf_start || s->writing != 1) return 0;
    _io_flush_pending(s);
    return s->err ? EOF : 0;
}

int fflush(FILE *stream) {
    if (stream) return flush_one(stream);
    int result = 0;
    if (stdout && flush_one(stdout)) result = EOF;
    if (stderr && flush_one(stderr)) result = EOF;
    for (int i = 0; i < _IO_SLOTS; ++i)
        if (_io_table[i] && flush_one(_io_table[i])) result = EOF;
    return result;
}
