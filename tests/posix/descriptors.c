/* The descriptor calls: open and its flags, read, write, close, lseek, the positioned transfers,
   truncation, dup, dup2, fcntl, isatty; POSIX's errno rule (the positive number on failure,
   untouched on success, beside fopen's own); files shared with streams; and closed,
   out-of-range and wrong-kind descriptors and null buffers. The kernel's view
   (flags, modes, traffic) is checked by kernel.py. */
#define _LARGEFILE64_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "check.h"

#define SENTINEL 12345

static void test_open_read_write(void) {
    char buf[64];
    int fd;
    unlink("f");
    errno = SENTINEL;
    fd = open("f", O_RDWR | O_CREAT | O_EXCL, 0644);
    CHECK(fd > 2);
    CHECK_INT(write(fd, "hello, world", 12), 12);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), 12);
    CHECK_INT(lseek(fd, 7, SEEK_SET), 7);
    CHECK_INT(read(fd, buf, sizeof buf), 5);
    CHECK_MEM(buf, "world", 5);
    CHECK_INT(read(fd, buf, sizeof buf), 0);
    CHECK_INT(lseek(fd, -5, SEEK_END), 7);
    CHECK_INT(lseek(fd, 100, SEEK_SET), 100); /* beyond the end is allowed */
    CHECK_INT(errno, SENTINEL);
    CHECK_INT(close(fd), 0);

    /* O_EXCL refuses what exists; O_TRUNC empties; O_APPEND writes at the end. */
    CHECK_INT(open("f", O_RDWR | O_CREAT | O_EXCL, 0644), -1);
    CHECK_INT(errno, EEXIST);
    fd = open("f", O_WRONLY | O_APPEND);
    CHECK_INT(lseek(fd, 0, SEEK_SET), 0);
    CHECK_INT(write(fd, "!", 1), 1);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), 13);
    CHECK_INT(close(fd), 0);
    fd = open("f", O_RDONLY);
    CHECK_INT(read(fd, buf, sizeof buf), 13);
    CHECK_MEM(buf, "hello, world!", 13);
    CHECK_INT(write(fd, "x", 1), -1);
    CHECK_INT(errno, EBADF);
    close(fd);
    fd = open("f", O_RDWR | O_TRUNC);
    CHECK_INT(lseek(fd, 0, SEEK_END), 0);
    close(fd);
    fd = creat("f", 0600);
    CHECK_INT(write(fd, "abc", 3), 3);
    CHECK_INT(read(fd, buf, 1), -1); /* creat opens for writing only */
    CHECK_INT(errno, EBADF);
    close(fd);

    errno = SENTINEL;
    CHECK_INT(open("missing/f", O_RDONLY), -1);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(open("f/x", O_RDONLY), -1);
    CHECK_INT(errno, ENOTDIR);
    CHECK_INT(open(".", O_WRONLY), -1);
    CHECK_INT(errno, EISDIR);
    CHECK_INT(open("f", O_RDONLY | O_DIRECTORY), -1);
    CHECK_INT(errno, ENOTDIR);
    CHECK_INT(unlink("f"), 0);
}

static void test_positioned(void) {
    char buf[16];
    int fd = open("p", O_RDWR | O_CREAT | O_TRUNC, 0644);
    CHECK_INT(pwrite(fd, "0123456789", 10, 0), 10);
    CHECK_INT(pwrite(fd, "AB", 2, 4), 2);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), 0); /* the offset does not move */
    CHECK_INT(pread(fd, buf, 4, 3), 4);
    CHECK_MEM(buf, "3AB6", 4);
    CHECK_INT(pread(fd, buf, 4, 10), 0);
    CHECK_INT(pread(fd, buf, 4, -1), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(pwrite(fd, "x", 1, 20), 1); /* a hole up to 20 */
    CHECK_INT(pread(fd, buf, 16, 8), 13 - 8 + 8);
    CHECK_MEM(buf, "89\0\0\0\0\0\0\0\0\0\0x", 13);
    CHECK_INT(ftruncate(fd, 5), 0);
    CHECK_INT(lseek(fd, 0, SEEK_END), 5);
    CHECK_INT(ftruncate(fd, 8), 0);
    CHECK_INT(pread(fd, buf, 16, 0), 8);
    CHECK_MEM(buf, "0123A\0\0\0", 8);
    CHECK_INT(ftruncate(fd, -1), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(fsync(fd), 0);
    CHECK_INT(fdatasync(fd), 0);
    close(fd);
    fd = open("p", O_RDONLY);
    CHECK_INT(ftruncate(fd, 0), -1);
    CHECK(errno == EBADF || errno == EINVAL);
    close(fd);
    unlink("p");
}

static void test_dup_fcntl(void) {
    char buf[4];
    int fd = open("d", O_RDWR | O_CREAT | O_TRUNC, 0644), d, flags;
    CHECK_INT(write(fd, "abcd", 4), 4);
    d = dup(fd);
    CHECK(d > fd);
    CHECK_INT(lseek(d, 1, SEEK_SET), 1); /* one open file, one offset */
    CHECK_INT(read(fd, buf, 1), 1);
    CHECK_INT(buf[0], 'b');
    CHECK_INT(dup2(fd, 50), 50);
    CHECK_INT(lseek(50, 0, SEEK_CUR), 2);
    CHECK_INT(dup2(50, 50), 50);
    CHECK_INT(close(50), 0);
    CHECK_INT(dup2(50, 50), -1); /* closed now */
    CHECK_INT(errno, EBADF);

    CHECK_INT(fcntl(fd, F_GETFD), 0);
    CHECK_INT(fcntl(fd, F_SETFD, FD_CLOEXEC), 0);
    CHECK_INT(fcntl(fd, F_GETFD), FD_CLOEXEC);
    CHECK_INT(fcntl(d, F_GETFD), 0); /* the flag is the descriptor's, not the file's */
    flags = fcntl(fd, F_GETFL);
    CHECK_INT(flags & O_ACCMODE, O_RDWR);
    CHECK_INT(flags & O_APPEND, 0);
    CHECK_INT(fcntl(fd, F_SETFL, flags | O_APPEND), 0);
    CHECK_INT(fcntl(d, F_GETFL) & O_APPEND, O_APPEND); /* status flags are the file's */
    CHECK_INT(fcntl(fd, F_DUPFD, 40), 40);
    CHECK_INT(fcntl(40, F_GETFD), 0);
    CHECK_INT(fcntl(fd, F_DUPFD, 40), 41);
    CHECK_INT(fcntl(fd, F_DUPFD_CLOEXEC, 40), 42);
    CHECK_INT(fcntl(42, F_GETFD), FD_CLOEXEC);
    CHECK_INT(fcntl(fd, 9999), -1);
    CHECK_INT(errno, EINVAL);
    close(40);
    close(41);
    close(42);
    close(d);
    close(fd);
    unlink("d");
}

/* Every descriptor call on a closed, a negative and a far too large descriptor: -1 and EBADF. */
static const char *const fd_calls[] = {
    "read", "write", "close", "lseek", "pread",  "pwrite", "ftruncate", "fsync", "fdatasync",
    "dup",  "dup2",  "fcntl", "fstat", "fchmod", "fchown", "lseek64",   "isatty"};

static long fd_call(int which, int fd) {
    char buf[8];
    struct stat st;
    switch (which) {
    case 0:
        return read(fd, buf, sizeof buf);
    case 1:
        return write(fd, "x", 1);
    case 2:
        return close(fd);
    case 3:
        return lseek(fd, 0, SEEK_SET);
    case 4:
        return pread(fd, buf, 1, 0);
    case 5:
        return pwrite(fd, "x", 1, 0);
    case 6:
        return ftruncate(fd, 0);
    case 7:
        return fsync(fd);
    case 8:
        return fdatasync(fd);
    case 9:
        return dup(fd);
    case 10:
        return dup2(fd, 60);
    case 11:
        return fcntl(fd, F_GETFL);
    case 12:
        return fstat(fd, &st);
    case 13:
        return fchmod(fd, 0600);
    case 14:
        return fchown(fd, (uid_t)-1, (gid_t)-1);
    case 15:
        return (long)lseek64(fd, 0, SEEK_END);
    default:
        return isatty(fd) - 1; /* 0 for no terminal */
    }
}

static void test_bad_descriptors(void) {
    static const int bad[] = {-1, 77, INT_MAX, INT_MIN, 1 << 20};
    unsigned i, k;
    for (i = 0; i < sizeof bad / sizeof *bad; ++i) {
        for (k = 0; k < sizeof fd_calls / sizeof *fd_calls; ++k) {
            errno = SENTINEL;
            CHECK_INT_CASE(fd_calls[k], fd_call((int)k, bad[i]), -1);
            CHECK_INT_CASE(fd_calls[k], errno, EBADF);
        }
    }
    /* dup2 onto an impossible descriptor. */
    CHECK_INT(dup2(1, -1), -1);
    CHECK_INT(errno, EBADF);
    CHECK_INT(dup2(1, INT_MAX), -1);
    CHECK_INT(errno, EBADF);
}

/* A descriptor that is no terminal and one of the wrong kind for the call. */
static void test_kinds(void) {
    int fd = open("k", O_RDWR | O_CREAT | O_TRUNC, 0644), dir = open(".", O_RDONLY);
    char buf[4];
    errno = SENTINEL;
    CHECK_INT(isatty(fd), 0);
    CHECK_INT(errno, ENOTTY);
    CHECK_INT(read(dir, buf, sizeof buf), -1);
    CHECK_INT(errno, EISDIR);
    CHECK_INT(lseek(fd, 0, 42), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(lseek(fd, -1, SEEK_SET), -1);
    CHECK_INT(errno, EINVAL);
    /* Null buffers: the kernel's EFAULT, no crash. */
    CHECK_INT(write(fd, NULL, 4), -1);
    CHECK_INT(errno, EFAULT);
    CHECK_INT(write(fd, "abcd", 4), 4);
    CHECK_INT(pread(fd, NULL, 4, 0), -1);
    CHECK_INT(errno, EFAULT);
    CHECK_INT(lseek(fd, 0, SEEK_SET), 0);
    CHECK_INT(read(fd, NULL, 4), -1);
    CHECK_INT(errno, EFAULT);
    CHECK_INT(fstat(fd, NULL), -1);
    CHECK_INT(errno, EFAULT);
    CHECK_INT(fcntl(fd, F_GETLK, (struct flock *)NULL), -1);
    CHECK_INT(errno, EFAULT);
    close(dir);
    close(fd);
    unlink("k");
}

/* An offset past 2 GiB - 1 does not fit the 32-bit off_t: lseek fails with EOVERFLOW, whichever
   way it is reached, and the offset stays where it was. */
static void test_seek_overflow(void) {
    int fd = open("o", O_RDWR | O_CREAT | O_TRUNC, 0644);
    errno = SENTINEL;
    CHECK_INT(lseek(fd, LONG_MAX - 15, SEEK_SET), LONG_MAX - 15);
    CHECK_INT(lseek(fd, 16, SEEK_CUR), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), LONG_MAX - 15);
    CHECK_INT(lseek(fd, 15, SEEK_CUR), LONG_MAX);
    CHECK_INT(ftruncate(fd, LONG_MAX - 1), 0); /* sparse */
    CHECK_INT(lseek(fd, 100, SEEK_SET), 100);
    errno = SENTINEL;
    CHECK_INT(lseek(fd, 2, SEEK_END), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), 100);
    CHECK_INT(lseek(fd, 1, SEEK_END), LONG_MAX);
    close(fd);
    unlink("o");
}

/* A file written through a stream is what read sees, and the other way round; a failed fopen and
   a failed open write errno each by its own documented rule. */
static void test_streams(void) {
    char buf[32];
    FILE *f = fopen("m", "wb");
    int fd;
    fputs("from a stream\n", f);
    CHECK_INT(fclose(f), 0);
    fd = open("m", O_RDWR);
    CHECK_INT(read(fd, buf, sizeof buf), 14);
    CHECK_MEM(buf, "from a stream\n", 14);
    CHECK_INT(write(fd, "and a descriptor\n", 17), 17);
    close(fd);
    f = fopen("m", "r");
    CHECK(fgets(buf, sizeof buf, f) != NULL);
    CHECK(fgets(buf, sizeof buf, f) != NULL);
    CHECK_STR(buf, "and a descriptor\n");
    fclose(f);
    unlink("m");

    errno = 0;
    CHECK(fopen("missing", "r") == NULL);
    CHECK_INT(errno, -ENOENT);
    CHECK_INT(open("missing", O_RDONLY), -1);
    CHECK_INT(errno, ENOENT);
}

int main(void) {
    CHECK_INT(errno, 0);
    test_open_read_write();
    test_positioned();
    test_dup_fcntl();
    test_bad_descriptors();
    test_kinds();
    test_seek_overflow();
    test_streams();
    return check_done();
}
