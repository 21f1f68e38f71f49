// Opening files and controlling descriptors: open, creat, fcntl, dup and dup2.
#include "posix/posix.h"
#include <fcntl.h>
#include <stdarg.h>
#include <unistd.h>

static_assert(sizeof(struct flock) == 16 && offsetof(struct flock, l_start) == 4);
static_assert(sizeof(struct flock64) == 24 && offsetof(struct flock64, l_len) == 12);

// Flags that make open read its third argument: O_CREAT, and O_TMPFILE's own bit.
constexpr int px_mode_flags = O_CREAT | 020000000;

static int open_with(const char *path, int flags, va_list ap) {
    int mode = flags & px_mode_flags ? va_arg(ap, int) : 0;
    return _px_result(_sys_open(path, flags, mode));
}

int open(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    int fd = open_with(path, flags, ap);
    va_end(ap);
    return fd;
}

// The kernel refuses a file too large for a 32-bit offset unless O_LARGEFILE is given.
int open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    int fd = open_with(path, flags | O_LARGEFILE, ap);
    va_end(ap);
    return fd;
}

int creat(const char *path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

int creat64(const char *path, mode_t mode) {
    return open64(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

// The third argument is one word, an int or a pointer (a struct flock of the layout that the
// command names); a command that takes none gets whatever word lies there, which the kernel
// does not look at.
int fcntl(int fd, int command, ...) {
    va_list ap;
    va_start(ap, command);
    long arg = va_arg(ap, long);
    va_end(ap);
    return _px_result(_sys_fcntl64(fd, command, arg));
}

int dup(int fd) {
    return _px_result(_sys_dup(fd));
}

int dup2(int fd, int to) {
    return _px_result(_sys_dup2(fd, to));
}
