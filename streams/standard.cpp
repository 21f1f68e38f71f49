// The three standard streams: static records over static areas, reached through accessors so
// that a program may point the names elsewhere.
#include <string.h>
#include "stream.h"

char _io_stdin_buf[_IO_STD_AREA];
char _io_stdout_buf[_IO_STD_AREA];
char _io_stderr_buf[_IO_STD_AREA];

FILE _io_stdin_file;
FILE _io_stdout_file;
FILE _io_stderr_file;

FILE *_io_stdin = &_io_stdin_file;
FILE *_io_stdout = &_io_stdout_file;
FILE *_io_stderr = &_io_stderr_file;

FILE **_io_get_stdin() {
    return &_io_stdin;
}
FILE **_io_get_stdout() {
    return &_io_stdout;
}
FILE **_io_get_stderr() {
    return &_io_stderr;
}

// data_offset is where the data area starts in the area; the two bytes before it are zero, so
// that a pushed-back character always has a place before buf_start.
static void init_standard(FILE &f, char *area, int data_offset, bool writing) {
    int fd = f.fd;
    f = FILE{};
    f.fd = fd;
    f.text_mode = 1;
    f.buf_mode = _IOLBF;
    f.buf_base = area;
    f.buf_start = area + data_offset;
    f.buf_start[-1] = f.buf_start[-2] = 0;
    f.buf_size = io_default_size;
    f.buf_end = f.buf_start + io_default_size;
    *f.buf_end = '\n';
    f.writing = writing;
    f.cur = writing ? f.buf_start : f.buf_end;
    f.buf_pos = writing ? 0 : -io_default_size;
    f.ungot = -1;
    f.permanent = 1;
    f.is_open = 1;
}

void _io_std_init() {
    init_standard(_io_stdin_file, _io_stdin_buf, 4, false);
    init_standard(_io_stdout_file, _io_stdout_buf, 2, true);
    init_standard(_io_stderr_file, _io_stderr_buf, 2, true);
}
