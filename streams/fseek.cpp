// fseek, ftell and the positioning functions built on them. Every successful move leaves the
// stream empty (or, within a read-only stream's buffer, just moved) and repositioned, so that
// the next read or write chooses the direction.
#include <velt/runtime.h>
#include "stream.h"

long _io_position(FILE *s) {
    if (s->writing && _io_is_append(s)) {
        long end = _sys_lseek(s->fd, 0, SEEK_END);
        if (end >= 0) s->buf_pos = end;
    }
    return s->buf_pos + (s->cur - s->buf_start);
}

// A move that stays within the bytes of a read-only stream's load costs no kernel call. The
// comparisons are unsigned, so the state before the first load (buf_pos = -buf_size) and a
// negative target never qualify.
static bool within_load(const FILE *s, long target, long here) {
    unsigned long t = target, start = s->buf_pos;
    unsigned long end = static_cast<unsigned long>(s->buf_pos + (s->buf_end - s->buf_start));
    return !s->writing && !s->update && !s->quick_bin && start <= t && t <= end &&
           (s->cur != s->buf_end || target == here);
}

// Only the opens that make a large stream bring these.
[[gnu::weak]] int _io_fseek_large(FILE *s, long offset, int whence);
[[gnu::weak]] long _io_ftell_large(FILE *s);

// -1 for a whence other than SEEK_SET, SEEK_CUR and SEEK_END, when pending output cannot be
// written, or when the kernel refuses the move (a pipe, a terminal, a negative offset). A large
// stream is moved with the 64-bit seek, and fails with EOVERFLOW rather than pass LONG_MAX.
int fseek(FILE *stream, long offset, int whence) {
    if (stream->large) return _io_fseek_large(stream, offset, whence);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    if (!_io_flush_pending(stream)) return -1;
    if (whence == SEEK_END) {
        long end = _sys_lseek(stream->fd, offset, SEEK_END);
        if (end < 0) return -1;
        _io_empty_reading(stream, end);
    } else {
        long here = _io_position(stream);
        long target = whence == SEEK_SET
                          ? offset
                          : static_cast<long>(static_cast<unsigned long>(here) + offset);
        if (within_load(stream, target, here)) {
            stream->cur = stream->buf_start + (target - stream->buf_pos);
        } else {
            if (_sys_lseek(stream->fd, target, SEEK_SET) < 0) return -1;
            // An append stream is left reading: it is writing only after a write, so that its
            // position is the kernel's end of the file exactly when it has written since.
            if (stream->writing && !_io_is_append(stream))
                _io_empty_writing(stream, target);
            else
                _io_empty_reading(stream, target);
        }
    }
    _io_moved(stream);
    return 0;
}

long ftell(FILE *stream) {
    if (stream->large) return _io_ftell_large(stream);
    return _io_position(stream);
}

extern "C" int fseeko(FILE *, long, int) __attribute__((alias("fseek")));
extern "C" long ftello(FILE *) __attribute__((alias("ftell")));

int fgetpos(FILE *stream, fpos_t *pos) {
    long at = ftell(stream);
    if (at < 0 && stream->large) return -1;
    *pos = at;
    return 0;
}

int fsetpos(FILE *stream, const fpos_t *pos) {
    return fseek(stream, *pos, SEEK_SET);
}

// The error indicator stays as it was.
void rewind(FILE *stream) {
    fseek(stream, 0, SEEK_SET);
}
