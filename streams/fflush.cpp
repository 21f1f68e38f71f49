#include "stream.h"

bool _io_keep_unsent(FILE *s, size_t pending, size_t taken, size_t mine, size_t &dropped) {
    size_t earlier = pending - mine;
    size_t keep = earlier > taken ? earlier - taken : 0;
    dropped = earlier > taken ? mine : pending - taken;
    // Only after a failed or short write, and forward is right for a move down: no memmove,
    // which would bring the string functions into every program that writes.
    for (char *p = s->buf_start, *q = p + taken, *end = p + keep; p != end;) *p++ = *q++;
    s->cur = s->buf_start + keep;
    return false;
}

// Out of line, once: the callers here are not hot paths.
[[gnu::noinline]] bool _io_flush_buffer(FILE *s, size_t mine, size_t &dropped) {
    return _io_flush_inline(s, mine, dropped);
}

bool _io_flush_pending(FILE *s) {
    if (s->cur == s->buf_start || s->writing != 1) return true;
    size_t dropped;
    return _io_flush_buffer(s, 0, dropped);
}

// A reading stream keeps its unread input: only pending output is handed over.
[[gnu::noinline]] static int flush_one(FILE *s) {
    if (s->cur == s->buf_start || s->writing != 1) return 0;
    _io_flush_pending(s);
    return s->err ? EOF : 0;
}

// Linked only with the table; without it no stream can be in the table.
[[gnu::weak]] int _io_flush_table();

int fflush(FILE *stream) {
    if (stream) return flush_one(stream);
    int result = 0;
    if (stdout && flush_one(stdout)) result = EOF;
    if (stderr && flush_one(stderr)) result = EOF;
    if (_io_flush_table && _io_flush_table()) result = EOF;
    return result;
}
