// One buffered write in progress, shared by the text and the binary writers.
#pragma once

#include "stream.h"

// One buffered write in progress: the bytes it has accepted so far, and how many of them sit in
// the buffer since the buffer last went out. A failed flush takes back those the kernel did not
// take, so that the count only holds what reached the file or is still on its way there.
struct writer {
    FILE *s;
    size_t written = 0;
    size_t mine = 0;

    size_t room() const { return s->buf_end - s->cur; }

    void put(const char *src, size_t n) {
        _io_copy_run(s->cur, src, n);
        s->cur += n;
        written += n;
        mine += n;
    }

    void put_byte(char c) {
        *s->cur++ = c;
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
