// The three standard streams: static records over static areas, reached through accessors so
// that a program may point the names elsewhere.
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

// The records and their areas are zero-initialised storage and nothing has touched them before
// the first level but the descriptors, so only the fields that are not 0 are set; the two zero
// bytes before each data area give a pushed-back character a place before buf_start (stdin's
// area has the layout of an allocated one, the writers' begin with the two bytes). Code rather
// than initialised records: fewer bytes in every program.
[[gnu::noinline]] static void init_standard(FILE &f, char *area, int writing) {
    char *start = area + (writing ? 2 : 4);
    f.text_mode = 1;
    f.buf_mode = _IOLBF;
    f.buf_base = area;
    f.buf_start = start;
    f.buf_size = io_default_size;
    _io_set_end(&f, start + io_default_size);
    f.writing = writing;
    f.cur = writing ? start : f.buf_end;
    f.buf_pos = writing ? 0 : -io_default_size;
    f.ungot = -1;
    f.permanent = 1;
    f.is_open = 1;
}

void _io_std_init() {
    init_standard(_io_stdin_file, _io_stdin_buf, 0);
    init_standard(_io_stdout_file, _io_stdout_buf, 1);
    init_standard(_io_stderr_file, _io_stderr_buf, 1);
}
