// Streams whose position may pass 2 GiB: fopen64 and freopen64 open with O_LARGEFILE, fdopen
// makes a large stream over a descriptor that has it, and fseeko64 and ftello64 move and tell in
// 64 bits. buf_pos is a long, so a large stream's position is not kept in it: the kernel keeps
// the file offset in 64 bits, where the stream always leaves it (at the end of a reading
// stream's load, at the start of a writing stream's pending bytes), and the position is that
// offset less the unread bytes or plus the pending ones. Only telling and moving ask the kernel;
// reading and writing are those of every stream.
#define _LARGEFILE64_SOURCE 1
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <velt/runtime.h>
#include "stream.h"

namespace {

constexpr long long max_offset = 0x7fffffffffffffffll, long_max = 0x7fffffff;

// The kernel's offset after a 64-bit seek, or -1 with errno set.
long long kernel_seek(int fd, long long offset, int whence) {
    long long at;
    int r = _sys_llseek(fd, static_cast<unsigned long>(offset >> 32),
                        static_cast<unsigned long>(offset), &at, whence);
    if (r < 0) {
        errno = -r;
        return -1;
    }
    return at;
}

// Where the kernel's offset stands for the stream: its pending bytes begin there, or its load
// ends there.
long long kernel_offset(const FILE *s, long long position) {
    return s->writing ? position - (s->cur - s->buf_start) : position + (s->buf_end - s->cur);
}

// A writing append stream's bytes land at the end of the file, which the kernel is asked for.
long long position(FILE *s) {
    bool append = s->writing && _io_is_append(s);
    long long at = kernel_seek(s->fd, 0, append ? SEEK_END : SEEK_CUR);
    if (at < 0) return -1;
    if (append) s->buf_pos = static_cast<long>(at);
    return s->writing ? at + (s->cur - s->buf_start) : at - (s->buf_end - s->cur);
}

// As fseek does for any stream: pending output first, a move within a read-only stream's load
// without a kernel call, every other move one 64-bit seek from the start of the file, the stream
// empty and repositioned afterwards. A move that fails (with the new position past limit, or
// refused by the kernel) leaves the kernel's offset where the stream keeps it.
int seek(FILE *s, long long offset, int whence, long long limit) {
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    if (!_io_flush_pending(s)) return -1;
    long long here = position(s);
    if (here < 0) return -1;
    long long target = whence == SEEK_CUR ? here + offset : offset;
    if (whence == SEEK_END) {
        // The end is known once the kernel has moved there; too far, and it moves back.
        target = kernel_seek(s->fd, offset, SEEK_END);
        if (target < 0) return -1;
        if (target > limit) {
            kernel_seek(s->fd, kernel_offset(s, here), SEEK_SET);
            errno = EOVERFLOW;
            return -1;
        }
        _io_empty_reading(s, static_cast<long>(target));
    } else if (target < 0 || target > limit) {
        errno = target < 0 ? EINVAL : EOVERFLOW;
        return -1;
    } else if (long long back = s->cur - s->buf_start, ahead = s->buf_end - s->cur;
               !s->writing && !s->update && !s->quick_bin && target >= here - back &&
               target <= here + ahead && (ahead || target == here)) {
        s->cur += target - here;
    } else {
        if (kernel_seek(s->fd, target, SEEK_SET) < 0) return -1;
        if (s->writing && !_io_is_append(s))
            _io_empty_writing(s, static_cast<long>(target));
        else
            _io_empty_reading(s, static_cast<long>(target));
    }
    _io_moved(s);
    return 0;
}

} // namespace

// The open's own move to the end of an append stream is bounded by no long.
int _io_fseek_large(FILE *s, long offset, int whence) {
    return seek(s, offset, whence, _io_opening_flags ? max_offset : long_max);
}

long _io_ftell_large(FILE *s) {
    long long at = position(s);
    if (at <= long_max) return static_cast<long>(at);
    errno = EOVERFLOW;
    return -1;
}

FILE *fopen64(const char *path, const char *mode) {
    _io_opening_flags = O_LARGEFILE;
    FILE *f = fopen(path, mode);
    _io_opening_flags = 0;
    return f;
}

// Without a name the descriptor stays, and with it whether the stream is large.
FILE *freopen64(const char *path, const char *mode, FILE *stream) {
    _io_opening_flags = path ? O_LARGEFILE : 0;
    FILE *f = freopen(path, mode, stream);
    _io_opening_flags = 0;
    return f;
}

// A stream that is not large cannot pass LONG_MAX: fseek and ftell serve it.
int fseeko64(FILE *stream, off64_t offset, int whence) {
    if (stream->large) return seek(stream, offset, whence, max_offset);
    if (offset != static_cast<long>(offset)) {
        errno = EOVERFLOW;
        return -1;
    }
    return fseek(stream, static_cast<long>(offset), whence);
}

off64_t ftello64(FILE *stream) {
    return stream->large ? position(stream) : ftell(stream);
}
