// The two wrappers through which all stream traffic reaches the kernel.
#include <velt/runtime.h>
#include "stream.h"

// A failed read delivers nothing, so every reader sees it as the end of the data; it also sets
// err, so that ferror tells an I/O error from the end of a file.
void _io_read(FILE *stream, void *dest, size_t count, int *result) {
    int n = _sys_read(stream->fd, dest, count);
    if (n < 0) {
        stream->err = 1;
        n = 0;
    }
    *result = n;
}

// Repeats the kernel write for whatever a short write left over, until every byte is taken or
// the kernel fails; a failure sets err, and the count still holds the bytes taken before it.
IO_REGS size_t _io_send_rest(FILE *s, const char *p, size_t count, int n) {
    size_t done = 0;
    for (;;) {
        if (n < 0 || (n == 0 && count != 0)) {
            s->err = 1;
            return done;
        }
        done += n;
        if (done >= count) return done;
        n = _sys_write(s->fd, p + done, count - done);
    }
}

IO_REGS size_t _io_send(FILE *s, const void *p, size_t n) {
    return _io_send_inline(s, p, n);
}

void _io_write(FILE *stream, const void *src, size_t count, int *result) {
    *result = static_cast<int>(_io_send(stream, src, count));
}
