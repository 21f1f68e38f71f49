// fdopen: a stream over a descriptor that the program opened itself.
#include <errno.h>
#include <fcntl.h>
#include "stream.h"

namespace {
constexpr int einval = 22, enomem = 12, emfile = 24;

// A stream over a descriptor opened with O_LARGEFILE is large: its seek and its position come
// with fdopen, through this reference.
[[gnu::used]] int (*const large_seek)(FILE *, long, int) = _io_fseek_large;
} // namespace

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
    int large;
    int fit = _io_fit_descriptor(fd, state, 0, &large);
    if (fit <= 0) {
        errno = fit ? -fit : einval;
        return nullptr;
    }
    // A descriptor opened with O_LARGEFILE (open, under _FILE_OFFSET_BITS 64) makes a stream
    // whose position may pass 2 GiB.
    _io_opening_fd = fd;
    _io_opening_flags = large ? O_LARGEFILE : 0;
    FILE *f = fopen("", mode);
    _io_opening_fd = -1;
    _io_opening_flags = 0;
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
