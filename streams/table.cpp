// The stream table and the kernel wrappers through which all stream traffic passes.
#include <velt/runtime.h>
#include "stream.h"

FILE *_io_table[_IO_TABLE_SIZE];
struct _io_open_work _io_open_ctx;

void _io_find_slot() {
    for (int i = 0; i < _IO_SLOTS; ++i) {
        if (!_io_table[i]) {
            _io_open_ctx.slot_index = i;
            return;
        }
    }
    _io_open_ctx.failed = 1;
}

// A failed read looks exactly like the end of the data; err is not touched.
void _io_read(FILE *stream, void *dest, size_t count, int *result) {
    int n = _sys_read(stream->fd, dest, count);
    *result = n < 0 ? 0 : n;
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
