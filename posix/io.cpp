// Descriptor input and output: read, write, their positioned forms, seeking, truncation and
// the flushes to the device.
#include "posix/posix.h"
#include <limits.h>
#include <unistd.h>

ssize_t read(int fd, void *buf, size_t count) {
    return _px_result(_sys_read(fd, buf, count));
}

ssize_t write(int fd, const void *buf, size_t count) {
    return _px_result(_sys_write(fd, buf, count));
}

int close(int fd) {
    return _px_result(_sys_close(fd));
}

// A 64-bit kernel running an i386 program gives the low half of an offset past 2 GiB - 1 from
// its 32-bit seek, so the seek is the 64-bit one, and an offset that does not fit an off_t is
// EOVERFLOW with the offset put back where it was: from SEEK_CUR by arithmetic, from any other
// origin but SEEK_SET (which cannot pass LONG_MAX) by asking first.
off_t lseek(int fd, off_t offset, int whence) {
    long long before = 0, at;
    if (whence != SEEK_SET && whence != SEEK_CUR && _sys_llseek(fd, 0, 0, &before, SEEK_CUR) < 0)
        before = -1;
    int r = _sys_llseek(fd, _px_high(offset), _px_low(offset), &at, whence);
    if (_px_failed(r)) return _px_fail(-r);
    if (at <= LONG_MAX) return at;
    if (whence == SEEK_CUR) before = at - offset;
    if (before >= 0) _sys_llseek(fd, _px_high(before), _px_low(before), &at, SEEK_SET);
    return _px_fail(EOVERFLOW);
}

off64_t lseek64(int fd, off64_t offset, int whence) {
    long long result;
    int r = _sys_llseek(fd, _px_high(offset), _px_low(offset), &result, whence);
    if (_px_failed(r)) return _px_fail(-r);
    return result;
}

ssize_t pread64(int fd, void *buf, size_t count, off64_t offset) {
    return _px_result(_sys_pread64(fd, buf, count, _px_low(offset), _px_high(offset)));
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset) {
    return _px_result(_sys_pwrite64(fd, buf, count, _px_low(offset), _px_high(offset)));
}

// A negative 32-bit offset stays negative in 64 bits, and the kernel refuses it with EINVAL.
ssize_t pread(int fd, void *buf, size_t count, off_t offset) {
    return pread64(fd, buf, count, offset);
}

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset) {
    return pwrite64(fd, buf, count, offset);
}

int ftruncate64(int fd, off64_t length) {
    return _px_result(_sys_ftruncate64(fd, _px_low(length), _px_high(length)));
}

int ftruncate(int fd, off_t length) {
    return ftruncate64(fd, length);
}

int fsync(int fd) {
    return _px_result(_sys_fsync(fd));
}

int fdatasync(int fd) {
    return _px_result(_sys_fdatasync(fd));
}
