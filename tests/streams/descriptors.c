/* Streams and descriptors: fdopen over a descriptor the program opened, in any mode that its
   access allows, text or binary as the mode says; fileno; output mixed between a stream and
   its descriptor as POSIX has it (fflush hands the stream's output over). getline and
   getdelim: a null array, lines of megabytes, and errno. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "files.h"

#define O_RDONLY 0
#define O_WRONLY 1
#define O_RDWR 2
#define O_APPEND 0x400
#define EBADF 9
#define EINVAL 22

static void test_fileno(void) {
    FILE *f = fopen("/dev/null", "r");
    CHECK_INT(fileno(stdin), 0);
    CHECK_INT(fileno(stdout), 1);
    CHECK_INT(fileno(stderr), 2);
    CHECK_INT(fileno(f), f->fd);
    CHECK(fileno(f) > 2);
    fclose(f);
}

/* Which modes each access allows; the refused ones leave errno EINVAL and the descriptor
   open and untouched. */
static void test_modes(void) {
    static const char *const modes[] = {"r",  "rb",  "w",  "wb",  "a",  "ab",
                                        "r+", "rb+", "w+", "w+b", "a+", "ab+"};
    static const int reads[] = {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    static const int accesses[] = {O_RDONLY, O_WRONLY, O_RDWR};
    unsigned a, m;
    char buf[8];
    for (a = 0; a < 3; ++a) {
        for (m = 0; m < sizeof modes / sizeof modes[0]; ++m) {
            int fd, writes = modes[m][0] != 'r' || strchr(modes[m], '+') != NULL;
            int fits = accesses[a] == O_RDWR || (accesses[a] == O_RDONLY ? !writes : !reads[m]);
            FILE *f;
            put_file("fd", "0123456789", 10);
            fd = _sys_open("fd", accesses[a], 0);
            errno = 0;
            f = fdopen(fd, modes[m]);
            if (!CHECK_INT_CASE(modes[m], f != NULL, fits)) continue;
            if (!f) {
                CHECK_INT_CASE(modes[m], errno, EINVAL);
                CHECK_INT_CASE(modes[m], _sys_read(fd, buf, 1),
                               accesses[a] == O_WRONLY ? -EBADF : 1);
                _sys_close(fd);
                continue;
            }
            CHECK_INT_CASE(modes[m], fileno(f), fd);
            CHECK_INT_CASE(modes[m], f->text_mode, strchr(modes[m], 'b') == NULL);
            CHECK_INT_CASE(modes[m], ftell(f), modes[m][0] == 'a' ? 10 : 0);
            if (writes) CHECK_INT_CASE(modes[m], fputs("xy", f), 0);
            CHECK_INT_CASE(modes[m], fclose(f), 0);
            CHECK_INT_CASE(modes[m], _sys_close(fd), -EBADF); /* fclose closed it */
            /* "w" truncates nothing; "a" writes at the end */
            CHECK_INT_CASE(modes[m], file_bytes("fd", buf, 8) >= 8, 1);
            if (writes) CHECK_MEM(buf, modes[m][0] == 'a' ? "01234567" : "xy234567", 8);
            CHECK_INT_CASE(modes[m], file_size("fd"), modes[m][0] == 'a' && writes ? 12 : 10);
        }
    }
    errno = 0;
    CHECK(fdopen(99, "r") == NULL);
    CHECK_INT(errno, EBADF);
    errno = 0;
    {
        int fd = _sys_open("fd", O_RDWR, 0);
        CHECK(fdopen(fd, "q") == NULL);
        CHECK_INT(errno, EINVAL);
        _sys_close(fd);
    }
}

/* A stream starts where its descriptor stands, reads text or binary as its mode says, and
   mixes with the descriptor's own writes as POSIX has it: what the stream holds goes out at
   fflush, before the program writes through the descriptor. */
static void test_mixing(void) {
    char buf[32];
    int fd;
    FILE *f;
    put_file("mix", "skip\r\nline\r\n", 12);
    fd = _sys_open("mix", O_RDONLY, 0);
    CHECK_INT(_sys_lseek(fd, 6, 0), 6);
    f = fdopen(fd, "r");
    CHECK_INT(ftell(f), 6);
    CHECK_STR(fgets(buf, sizeof buf, f), "line\n");
    fclose(f);
    fd = _sys_open("mix", O_RDONLY, 0);
    f = fdopen(fd, "rb");
    CHECK_STR(fgets(buf, sizeof buf, f), "skip\r\n");
    fclose(f);

    fd = _sys_open("mix", O_CREATE_TRUNC, 0644);
    f = fdopen(fd, "w");
    CHECK_INT(fputs("one ", f), 0);
    CHECK_INT(file_size("mix"), 0); /* fully buffered */
    CHECK_INT(fflush(f), 0);
    CHECK_INT(_sys_write(fileno(f), "two ", 4), 4);
    CHECK_INT(fseek(f, 0, SEEK_END), 0); /* the stream takes the descriptor back */
    CHECK_INT(fputs("three", f), 0);
    CHECK_INT(fclose(f), 0);
    CHECK_INT(file_bytes("mix", buf, sizeof buf), 13);
    CHECK_MEM(buf, "one two three", 13);
}

/* Over a descriptor that appends, every write of any mode lands at the end of the file, and
   the stream's position says so: ftell gives where the descriptor stands and then where the
   bytes went, a seek does not stop the appending, and a mode that reads still reads. */
static void test_appending_descriptor(void) {
    static const struct {
        int access;
        const char *mode;
    } cases[] = {{O_WRONLY, "w"}, {O_RDWR, "w+"}, {O_RDWR, "r+b"}};
    char buf[32];
    unsigned i;
    FILE *f;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const char *mode = cases[i].mode;
        put_file("app", "0123456789", 10);
        f = fdopen(_sys_open("app", cases[i].access | O_APPEND, 0), mode);
        if (!CHECK_INT_CASE(mode, f != NULL, 1)) continue;
        CHECK_INT_CASE(mode, ftell(f), 0); /* where the descriptor stands */
        CHECK_INT_CASE(mode, fputs("xy", f), 0);
        CHECK_INT_CASE(mode, fflush(f), 0);
        CHECK_INT_CASE(mode, ftell(f), 12);
        CHECK_INT_CASE(mode, fseek(f, 0, SEEK_SET), 0);
        CHECK_INT_CASE(mode, fputs("z", f), 0);
        CHECK_INT_CASE(mode, ftell(f), 13);
        if (mode[1]) {
            rewind(f);
            CHECK_INT_CASE(mode, fread(buf, 1, sizeof buf, f), 13);
        }
        CHECK_INT_CASE(mode, fclose(f), 0);
        CHECK_INT_CASE(mode, file_bytes("app", buf, sizeof buf), 13);
        CHECK_MEM(buf, "0123456789xyz", 13);
    }
}

static void test_getdelim(void) {
    static const char text[] = "first\nsecond line\n\nno newline";
    char *line = NULL, *kept;
    size_t size = 0;
    long i, n;
    FILE *f;
    put_file("lines", text, (long)strlen(text));
    f = fopen("lines", "r");
    CHECK_INT(getline(&line, &size, f), 6);
    CHECK(line != NULL && size > 6);
    CHECK_STR(line, "first\n");
    CHECK_INT(getline(&line, &size, f), 12);
    CHECK_STR(line, "second line\n");
    CHECK_INT(getline(&line, &size, f), 1);
    CHECK_STR(line, "\n");
    CHECK_INT(getline(&line, &size, f), 10);
    CHECK_STR(line, "no newline");
    kept = line;
    CHECK_INT(getline(&line, &size, f), -1);
    CHECK_INT(feof(f), 1);
    CHECK(line == kept);
    rewind(f);
    CHECK_INT(getdelim(&line, &size, ' ', f), 13);
    CHECK_STR(line, "first\nsecond ");
    CHECK_INT(getdelim(&line, &size, 'x', f), 16); /* to the end */
    fclose(f);

    /* A caller's array, a delimiter above 127, and a text stream's CR LF. */
    put_file("lines",
             "a\xe9"
             "b\r\nc",
             6);
    f = fopen("lines", "r");
    free(line);
    size = 2;
    line = malloc(size);
    CHECK_INT(getdelim(&line, &size, 0xe9, f), 2);
    CHECK_MEM(line, "a\xe9", 3);
    CHECK_INT(getline(&line, &size, f), 2);
    CHECK_STR(line, "b\n");
    fclose(f);

    errno = 0;
    CHECK_INT(getline(NULL, &size, stdin), -1);
    CHECK_INT(errno, EINVAL);
    errno = 0;
    CHECK_INT(getline(&line, NULL, stdin), -1);
    CHECK_INT(errno, EINVAL);
    free(line);

    /* Lines of megabytes, from a null array. */
    f = fopen("big", "wb");
    for (i = 0; i < 3 * 1024 * 1024; ++i) putc('a' + (int)(i % 26), f);
    putc('\n', f);
    for (i = 0; i < 5 * 1024 * 1024 + 7; ++i) putc('z', f);
    fclose(f);
    f = fopen("big", "rb");
    line = NULL;
    size = 0;
    n = (long)getline(&line, &size, f);
    CHECK_INT(n, 3 * 1024 * 1024 + 1);
    CHECK(size > (size_t)n);
    CHECK_INT(line[n - 1], '\n');
    CHECK_INT(line[n], 0);
    CHECK_INT(line[3 * 1024 * 1024 - 1], 'a' + (3 * 1024 * 1024 - 1) % 26);
    n = (long)getline(&line, &size, f);
    CHECK_INT(n, 5 * 1024 * 1024 + 7);
    CHECK_INT(line[n - 1], 'z');
    CHECK_INT(line[n], 0);
    CHECK_INT(getline(&line, &size, f), -1);
    free(line);
    fclose(f);
}

int main(void) {
    test_fileno();
    test_modes();
    test_mixing();
    test_appending_descriptor();
    test_getdelim();
    return check_done();
}
