// Terminals and devices: isatty and ioctl.
#include "posix/posix.h"
#include <stdarg.h>
#include <sys/ioctl.h>
#include <unistd.h>

static_assert(sizeof(struct winsize) == 8);

// A descriptor is a terminal when the kernel gives its settings; otherwise errno says why not
// (ENOTTY, or EBADF for no descriptor).
int isatty(int fd) {
    _rt_termios t;
    int r = _sys_ioctl(fd, _RT_TCGETS, &t);
    if (_px_failed(r)) return _px_fail(-r), 0;
    return 1;
}

// The argument is one word, an int or a pointer; a request that takes none ignores it.
int ioctl(int fd, unsigned long request, ...) {
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    return _px_result(_sys_ioctl(fd, static_cast<int>(request), arg));
}
