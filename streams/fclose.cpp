#include <stdlib.h>
#include <velt/runtime.h>
#include "stream.h"

int _io_reopening;

// A standard stream keeps its record and static buffer when closed, and so does a stream that
// freopen is about to revive.
int fclose(FILE *stream) {
    if (!stream->is_open) return EOF;
    fflush(stream);
    _sys_close(stream->fd);
    if (!stream->user_buf && !stream->permanent) free(stream->buf_base);
    if (stream->permanent || _io_reopening) {
        stream->is_open = 0;
        return 0;
    }
    if (stream->is_temp) _sys_unlink(io_temp_file_name);
    _io_table[stream->slot] = nullptr;
    free(stream);
    return 0;
}
