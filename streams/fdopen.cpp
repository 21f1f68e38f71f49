// fdopen: a stream over a descriptor that the program opened itself.
#include <errno.h>
#include "stream.h"

namespace {
constexpr int einval = 22, enomem = 12, emfile = 24;
}

// Any mode that the descriptor's access allows, text or binary as the mode says; "w" truncates
// nothing, an append mode sets O_APPEND and starts at the end, every other starts where the
// descriptor stands. The stream owns the descriptor from then on: fclose closes it. A failure
// leaves the descriptor open and sets errno to the positive number POSIX names.
FILE *fdopen(int fd, const char *mode) {
    int state = _io_state_of(mode);
    if (!state) {
        errno = einval;
        return nullptr;
    }
    int fit = _io_fit_descriptor(fd, state, 0);
    if (fit <= 0) {
        errno = fit ? -fit : einval;
        return nullptr;
    }
    _io_opening_fd = fd;
    FILE *f = fopen("", mode);
    _io_opening_fd = -1;
    if (!f) {
        bool full = true;
        for (int i = 0; i < _IO_SLOTS; ++i) full = full && _io_table[i];
        errno = full ? emfile : enomem;
    } else if (fit == 2 && _io_may_write(f)) {
        // Over a descriptor that appends, every write lands at the end of the file whatever
        // the mode: the stream keeps its position as an append stream does ("w" acts as "a",
        // "r+" and "w+" as "a+", each allowing the directions it did). Like one, it is reading
        // until it writes, so that it stands where the descriptor stood until then.
        f->mode[0] = 'a';
        if (f->writing) _io_empty_reading(f, f->buf_pos);
        f->quick_bin = 0;
    }
    return f;
}
