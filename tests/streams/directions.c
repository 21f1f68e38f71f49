/* A stream allows the directions its mode names: "r" reads, "w" and "a" write, a "+" allows
   both. A write on a stream that may not be written and a read on one that may not be read
   fail at the call, through every function of the family: nothing moves, the error indicator
   is set, and the stream keeps its position, its unread input and its pending output. */
#include <stdio.h>
#include <string.h>
#include "check.h"
#include "files.h"

static const char original[] = "0123456789";

/* Every writer on a read-only stream, after `before` bytes were read (a fresh stream, and one
   whose buffer holds unread input). */
static void read_only(const char *mode, int before) {
    char buf[16];
    int i, c;
    FILE *f;
    put_file("ro", original, 10);
    f = fopen("ro", mode);
    for (i = 0; i < before; ++i) CHECK_INT_CASE(mode, getc(f), original[i]);
    CHECK_INT_CASE(mode, fputc('x', f), EOF);
    CHECK_INT_CASE(mode, ferror(f), 1);
    clearerr(f);
    CHECK_INT_CASE(mode, putc('y', f), EOF);
    CHECK_INT_CASE(mode, ferror(f), 1);
    clearerr(f);
    CHECK_INT_CASE(mode, putc('\n', f), EOF);
    CHECK_INT_CASE(mode, fwrite("xyz", 1, 3, f), 0);
    CHECK_INT_CASE(mode, fwrite("xyz", 3, 1, f), 0);
    CHECK_INT_CASE(mode, fwrite(buf, 1, sizeof buf, f), 0);
    CHECK_INT_CASE(mode, fputs("xyz", f), EOF);
    CHECK_INT_CASE(mode, fprintf(f, "text"), -1);
    CHECK_INT_CASE(mode, fprintf(f, "%d%s", 42, "z"), -1);
    CHECK_INT_CASE(mode, ferror(f), 1);
    CHECK_INT_CASE(mode, ftell(f), before);
    CHECK_INT_CASE(mode, fflush(f), 0);
    /* the unread input is intact */
    for (i = before; i < 10; ++i) {
        c = getc(f);
        if (!CHECK_INT_CASE(mode, c, original[i])) break;
    }
    CHECK_INT_CASE(mode, getc(f), EOF);
    CHECK_INT_CASE(mode, fclose(f), 0);
    CHECK_INT_CASE(mode, file_bytes("ro", buf, sizeof buf), 10);
    CHECK_MEM(buf, original, 10);
}

/* An unbuffered read-only stream sends its small writes straight to the kernel, the path that
   a refused write must not leave open: the next large read still starts with the unread input. */
static void unbuffered_read_only(void) {
    static char big[BUFSIZ + 16];
    FILE *f;
    put_file("ro", original, 10);
    f = fopen("ro", "rb");
    CHECK_INT(setvbuf(f, NULL, _IONBF, 0), 0);
    CHECK_INT(getc(f), '0');
    CHECK_INT(fputc('x', f), EOF);
    CHECK_INT(fwrite("xy", 1, 2, f), 0);
    CHECK_INT(ferror(f), 1);
    CHECK_INT(fread(big, 1, sizeof big, f), 9);
    CHECK_MEM(big, original + 1, 9);
    CHECK_INT(ftell(f), 10);
    CHECK_INT(fclose(f), 0);
}

/* Every reader on a write-only stream that holds pending output. */
static void write_only(const char *mode, long start) {
    char buf[16], line[8];
    int x = 7;
    long size;
    FILE *f;
    put_file("wo", original, 10);
    f = fopen("wo", mode);
    CHECK_INT_CASE(mode, fputs("abc", f), 0);
    CHECK_INT_CASE(mode, fgetc(f), EOF);
    CHECK_INT_CASE(mode, ferror(f), 1);
    clearerr(f);
    CHECK_INT_CASE(mode, getc(f), EOF);
    CHECK_INT_CASE(mode, ferror(f), 1);
    clearerr(f);
    CHECK_INT_CASE(mode, fread(buf, 1, sizeof buf, f), 0);
    CHECK_INT_CASE(mode, ferror(f), 1);
    strcpy(line, "keep");
    CHECK_INT_CASE(mode, fgets(line, sizeof line, f) == NULL, 1);
    CHECK_STR_CASE(mode, line, "keep");
    CHECK_INT_CASE(mode, fscanf(f, "%d", &x), 0);
    CHECK_INT_CASE(mode, x, 7);
    CHECK_INT_CASE(mode, ungetc('q', f), EOF);
    CHECK_INT_CASE(mode, feof(f), 0);
    CHECK_INT_CASE(mode, ftell(f), start + 3);
    CHECK_INT_CASE(mode, fputs("de", f), 0); /* still writes where it stood */
    CHECK_INT_CASE(mode, fclose(f), 0);
    size = file_bytes("wo", buf, sizeof buf);
    CHECK_INT_CASE(mode, size, start + 5);
    CHECK_MEM(buf + start, "abcde", 5);
    if (start) CHECK_MEM(buf, original, 10);
}

/* The patterns decide, not a "+" anywhere: "rt+" is "r". Both directions still work on the
   update modes. */
static void both_ways(void) {
    static const char *const modes[] = {"r+", "rb+", "r+b", "w+", "a+", "ab+"};
    unsigned i;
    FILE *f;
    char buf[4];
    put_file("rt", original, 10);
    f = fopen("rt", "rt+");
    CHECK_INT(fputc('x', f), EOF);
    fclose(f);
    for (i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
        put_file("both", original, 10);
        f = fopen("both", modes[i]);
        CHECK_INT_CASE(modes[i], fputs("ab", f), 0);
        CHECK_INT_CASE(modes[i], fseek(f, 0, SEEK_SET), 0);
        CHECK_INT_CASE(modes[i], fread(buf, 1, 2, f), 2);
        CHECK_INT_CASE(modes[i], ferror(f), 0);
        fclose(f);
    }
}

int main(void) {
    int before;
    for (before = 0; before < 2; ++before) {
        read_only("r", before * 3);
        read_only("rb", before * 3);
    }
    unbuffered_read_only();
    write_only("w", 0);
    write_only("wb", 0);
    write_only("a", 10);
    write_only("ab", 10);
    both_ways();
    return check_done();
}
