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
// the kernel fails; a failure sets err, and *result still counts the bytes taken before it.
void _io_write(FILE *stream, const void *src, size_t count, int *result) {
    const char *p = static_cast<const char *>(src);
    size_t done = 0;
    do {
        int n = _sys_write(stream->fd, p + done, count - done);
        if (n < 0 || (n == 0 && count != 0)) {
            stream->err = 1;
            break;
        }
        done += n;
    } while (done < count);
    *result = static_cast<int>(done);
}
