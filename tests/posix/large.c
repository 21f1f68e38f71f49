/* A program built with _FILE_OFFSET_BITS=64: offsets beyond 4 GiB through lseek, pread, pwrite,
   ftruncate, fstat and stat, and record locks over them, in a sparse file; a file from mkstemp
   grows as far. */
#define _FILE_OFFSET_BITS 64
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include "check.h"

#define GIB ((off_t)1 << 30)

int main(void) {
    struct stat st;
    struct flock fl;
    char buf[8];
    off_t far = 4 * GIB + 3;
    int fd;
    CHECK_INT(sizeof(off_t), 8);
    unlink("large");
    fd = open("large", O_RDWR | O_CREAT | O_EXCL, 0644);
    if (!CHECK(fd >= 0)) return check_done();
    CHECK_INT(pwrite(fd, "far", 3, far), 3);
    CHECK(fstat(fd, &st) == 0 && st.st_size == far + 3);
    CHECK(lseek(fd, 0, SEEK_END) == far + 3);
    CHECK(lseek(fd, -3, SEEK_CUR) == far);
    CHECK_INT(read(fd, buf, sizeof buf), 3);
    CHECK_MEM(buf, "far", 3);
    CHECK_INT(pread(fd, buf, 2, far + 1), 2);
    CHECK_MEM(buf, "ar", 2);
    CHECK_INT(pread(fd, buf, 2, far - 2), 2); /* the hole reads as zeros */
    CHECK_MEM(buf, "\0\0", 2);
    CHECK_INT(ftruncate(fd, 6 * GIB), 0);
    CHECK(stat("large", &st) == 0 && st.st_size == 6 * GIB);
    CHECK(st.st_blocks < 64); /* still sparse */

    /* A lock beyond 4 GiB is taken and split (kernel.py shows its range to another process). */
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 5 * GIB;
    fl.l_len = GIB;
    CHECK_INT(fcntl(fd, F_SETLK, &fl), 0);
    fl.l_type = F_UNLCK;
    fl.l_start = 5 * GIB + 1;
    fl.l_len = 1;
    CHECK_INT(fcntl(fd, F_SETLK, &fl), 0);
    CHECK_INT(lseek(fd, -1, SEEK_SET), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(ftruncate(fd, 1), 0);
    CHECK(fstat(fd, &st) == 0 && st.st_size == 1);
    CHECK_INT(close(fd), 0);
    CHECK_INT(unlink("large"), 0);

    {
        char name[] = "largeXXXXXX";
        fd = mkstemp(name);
        if (!CHECK(fd >= 0)) return check_done();
        CHECK_INT(pwrite(fd, "far", 3, far), 3);
        CHECK(fstat(fd, &st) == 0 && st.st_size == far + 3);
        CHECK_INT(close(fd), 0);
        CHECK_INT(unlink(name), 0);
    }
    return check_done();
}
