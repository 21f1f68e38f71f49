/* Streams built with _FILE_OFFSET_BITS=64 over a sparse file that reaches past 4 GiB: fopen
   opens it (the 32-bit open cannot), fseeko and ftello move and tell there in every direction
   and mode, within a load and through the kernel, freopen without a name keeps the position,
   fdopen takes a descriptor that stands there,
   and the long forms report EOVERFLOW rather than a cut position. */
#define _FILE_OFFSET_BITS 64
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "check.h"

#define GIB ((off_t)1 << 30)

/* The open without O_LARGEFILE, under its own name. */
FILE *small_fopen(const char *, const char *) __asm__("fopen");

static const off_t far = 4 * GIB + 3;

static void check_at(FILE *f, off_t want, int c, const char *what) {
    CHECK_INT_CASE(what, ftello(f) == want, 1);
    CHECK_INT_CASE(what, fgetc(f), c);
}

int main(void) {
    static const struct {
        off_t offset;
        int whence;
        off_t at; /* where the stream stands then */
        int c;    /* and the byte it reads there */
        const char *what;
    } moves[] = {
        {4 * GIB + 3, SEEK_SET, 4 * GIB + 3, 'f', "SEEK_SET past 4 GiB"},
        {1, SEEK_CUR, 4 * GIB + 5, 'r', "SEEK_CUR within the load"},
        {-3, SEEK_CUR, 4 * GIB + 3, 'f', "back within the load"},
        {-2, SEEK_END, 4 * GIB + 4, 'a', "SEEK_END"},
        {-(2 * GIB), SEEK_CUR, 2 * GIB + 5, 0, "SEEK_CUR back into the hole"},
        {GIB, SEEK_SET, GIB, 0, "below 2 GiB"},
        {3 * GIB + 3, SEEK_CUR, 4 * GIB + 4, 'a', "SEEK_CUR forward"},
    };
    char buf[8];
    struct stat st;
    unsigned i;
    long n;
    FILE *f;
    int fd;

    CHECK_INT(sizeof(off_t), 8);
    unlink("large");
    fd = open("large", O_RDWR | O_CREAT | O_EXCL, 0644);
    if (!CHECK(fd >= 0)) return check_done();
    CHECK_INT(ftruncate(fd, far), 0);
    CHECK_INT(pwrite(fd, "far", 3, far), 3);
    CHECK_INT(close(fd), 0);

    CHECK(small_fopen("large", "r") == NULL);
    CHECK_INT(errno, -EOVERFLOW);

    f = fopen("large", "r");
    if (!CHECK(f != NULL)) return check_done();
    for (i = 0; i < sizeof moves / sizeof *moves; ++i) {
        CHECK_INT_CASE(moves[i].what, fseeko(f, moves[i].offset, moves[i].whence), 0);
        check_at(f, moves[i].at, moves[i].c, moves[i].what);
    }
    CHECK_INT(fread(buf, 1, sizeof buf, f), 1);
    CHECK_INT(buf[0], 'r');
    CHECK(ftello(f) == far + 3);
    CHECK_INT(feof(f), 1);

    /* The long forms: a position past LONG_MAX is no long; below it they work. */
    errno = 0;
    CHECK_INT(ftell(f), -1);
    CHECK_INT(errno, EOVERFLOW);
    {
        fpos_t pos;
        errno = 0;
        CHECK_INT(fgetpos(f, &pos), -1);
        CHECK_INT(errno, EOVERFLOW);
    }
    errno = 0;
    CHECK_INT(fseek(f, 0, SEEK_END), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK(ftello(f) == far + 3); /* not moved */
    CHECK_INT(fseek(f, -(long)GIB, SEEK_CUR), -1);
    CHECK_INT(fseek(f, 100, SEEK_SET), 0);
    CHECK_INT(ftell(f), 100);
    CHECK_INT(fseek(f, 2147483647L, SEEK_SET), 0);
    CHECK_INT(ftell(f), 2147483647L);
    CHECK_INT(fseek(f, 1, SEEK_CUR), -1);
    CHECK_INT(fclose(f), 0);

    /* Writing there: the position counts the pending bytes, which land where it said. */
    f = fopen("large", "r+b");
    CHECK_INT(fseeko(f, far + 1, SEEK_SET), 0);
    CHECK_INT(fputs("AR", f), 0);
    CHECK(ftello(f) == far + 3);
    CHECK_INT(fflush(f), 0);
    CHECK(ftello(f) == far + 3);
    CHECK_INT(fseeko(f, -3, SEEK_CUR), 0);
    CHECK_INT(fread(buf, 1, 3, f), 3);
    CHECK_MEM(buf, "fAR", 3);
    CHECK_INT(fclose(f), 0);

    /* An append stream stands at the end, and after each write at the new end. */
    f = fopen("large", "a");
    CHECK(ftello(f) == far + 3);
    CHECK_INT(fputs("!\n", f), 0);
    CHECK(ftello(f) == far + 5);
    CHECK_INT(fclose(f), 0);
    CHECK(stat("large", &st) == 0 && st.st_size == far + 5);

    /* A change of mode past 4 GiB keeps the position: the unread input goes back to the
       kernel, to be read again or written over where the stream stood. */
    f = fopen("large", "r+b");
    CHECK_INT(fseeko(f, far, SEEK_SET), 0);
    CHECK_INT(fgetc(f), 'f');
    f = freopen(NULL, "r+b", f);
    if (!CHECK(f != NULL)) return check_done();
    check_at(f, far + 1, 'A', "freopen to update");
    f = freopen(NULL, "wb", f);
    if (!CHECK(f != NULL)) return check_done();
    CHECK(ftello(f) == far + 2);
    CHECK_INT(fputs("r", f), 0);
    CHECK_INT(fclose(f), 0);

    /* A descriptor that stands past 4 GiB: the stream starts there. */
    fd = open("large", O_RDONLY);
    CHECK(lseek(fd, far + 1, SEEK_SET) == far + 1);
    f = fdopen(fd, "r");
    if (!CHECK(f != NULL)) return check_done();
    check_at(f, far + 1, 'A', "fdopen");
    n = (long)fread(buf, 1, sizeof buf, f);
    CHECK_INT(n, 3);
    CHECK_MEM(buf, "r!\n", 3);
    CHECK_INT(fclose(f), 0);

    CHECK_INT(unlink("large"), 0);
    return check_done();
}
