// The stream table: every stream opened by fopen or tmpfile holds one slot until it is closed.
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
