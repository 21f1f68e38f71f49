// The stream table: every stream opened by fopen or tmpfile holds one slot until it is closed.
// The shutdown and fflush(NULL) reach the table's streams only through the two functions
// below, and only when this file is linked: a program that neither opens a stream nor touches
// the table itself carries no table and no fclose.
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

// The next slot from i on that holds a stream, or _IO_SLOTS: eight slots a test while they are
// empty, as most of the table usually is.
static int next_taken(int i) {
    for (; i + 8 <= _IO_SLOTS; i += 8) {
        auto t = reinterpret_cast<const unsigned long *>(_io_table + i);
        if (t[0] | t[1] | t[2] | t[3] | t[4] | t[5] | t[6] | t[7]) break;
    }
    for (; i < _IO_SLOTS && !_io_table[i]; ++i) {
    }
    return i;
}

// Each slot is emptied before its stream is closed: should the close end the process (a heap
// check failing in free), the shutdown that this exit runs again goes on with the next stream
// instead of closing the same one without end.
void _io_close_table(bool &out_closed, bool &err_closed) {
    for (int i = next_taken(0); i < _IO_SLOTS; i = next_taken(i + 1)) {
        FILE *f = _io_table[i];
        _io_table[i] = nullptr;
        out_closed |= f == _io_stdout;
        err_closed |= f == _io_stderr;
        fclose(f);
    }
}

int _io_flush_table() {
    int result = 0;
    for (int i = next_taken(0); i < _IO_SLOTS; i = next_taken(i + 1))
        if (fflush(_io_table[i])) result = EOF;
    return result;
}
