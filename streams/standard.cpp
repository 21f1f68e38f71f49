// The three standard streams: static records over static areas, reached through accessors so
// that a program may point the names elsewhere.
#include "stream.h"

char _io_stdin_buf[_IO_STD_AREA];
char _io_stdout_buf[_IO_STD_AREA];
char _io_stderr_buf[_IO_STD_AREA];

// The records hold their start-up state from the load on, so that the first level has nothing
// to store but the sentinels: their areas are zero-initialised storage, which also gives the
// two zero bytes before each data area. The descriptors are set by every start-up level.
static constexpr FILE standard(char *area, int data_offset, bool writing) {
    char *start = area + data_offset;
    FILE f{};
    f.text_mode = 1;
    f.buf_mode = _IOLBF;
    f.buf_base = area;
    f.buf_start = start;
    f.buf_size = io_default_size;
    f.buf_end = start + io_default_size;
    f.writing = writing;
    f.cur = writing ? start : start + io_default_size;
    f.buf_pos = writing ? 0 : -io_default_size;
    f.ungot = -1;
    f.permanent = 1;
    f.is_open = 1;
    return f;
}

constinit FILE _io_stdin_file = standard(_io_stdin_buf, 4, false);
constinit FILE _io_stdout_file = standard(_io_stdout_buf, 2, true);
constinit FILE _io_stderr_file = standard(_io_stderr_buf, 2, true);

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

void _io_std_init() {
    *_io_stdin_file.buf_end = '\n';
    *_io_stdout_file.buf_end = '\n';
    *_io_stderr_file.buf_end = '\n';
}
