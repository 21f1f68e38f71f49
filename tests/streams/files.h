/* Files that the stream tests make and inspect through the system-call stubs, so that what a
   test sees of a file never depends on the streams under test. */
#ifndef VELT_TEST_FILES_H
#define VELT_TEST_FILES_H

#include <velt/runtime.h>
#include "check.h"

#define O_CREATE_TRUNC 0x241

CHECK_FN void put_file(const char *name, const char *bytes, long n) {
    int fd = _sys_open(name, O_CREATE_TRUNC, 0644);
    CHECK_INT(_sys_write(fd, bytes, (size_t)n), n);
    _sys_close(fd);
}

/* The size of a file as the kernel sees it, or -1 when it does not exist. */
CHECK_FN long file_size(const char *name) {
    int fd = _sys_open(name, 0, 0);
    long n;
    if (fd < 0) return -1;
    n = _sys_lseek(fd, 0, 2);
    _sys_close(fd);
    return n;
}

/* Up to max bytes from the start of a file, or -1 when it does not exist. */
CHECK_FN long file_bytes(const char *name, char *buf, long max) {
    int fd = _sys_open(name, 0, 0);
    long n;
    if (fd < 0) return -1;
    n = _sys_read(fd, buf, (size_t)max);
    _sys_close(fd);
    return n;
}

#endif
