#include <stdlib.h>
#include <velt/runtime.h>
#include "stream.h"

int _io_reopening;

void _io_release_buffer(FILE *s) {
    char *b = s->buf_base;
    if (s->user_buf || b == _io_stdin_buf || b == _io_stdout_buf || b == _io_stderr_buf) return;
    free(b);
}

// -1 when the stream is not open, or when the last flush or the kernel's close fails; the
// stream is closed all the same. A standard stream keeps its record and static buffer, and so
// does a stream that freopen is about to revive. A temporary stream's file goes with it.
int fclose(FILE *stream) {
    if (!stream->is_open) return EOF;
    bool ok = _io_flush_pending(stream);
    // Whatever the kernel refused is given up with the descriptor: a standard stream's record
    // outlives the close, and the exit's flush must not send it to a file that has taken the
    // descriptor since.
    if (stream->writing) stream->cur = stream->buf_start;
    if (_sys_close(stream->fd) < 0) ok = false;
    _io_release_buffer(stream);
    stream->is_open = 0;
    if (stream->is_temp) {
        _sys_unlink(_io_temp_names[stream->slot]);
        stream->is_temp = 0;
    }
    if (!stream->permanent && !_io_reopening) {
        if (_io_table[stream->slot] == stream) _io_table[stream->slot] = nullptr;
        free(stream);
    }
    return ok ? 0 : EOF;
}
