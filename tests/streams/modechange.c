/* freopen with a null name changes the mode of an open stream in place: the same descriptor,
   position and unread input, text or binary and the directions as the new mode says, as far as
   the descriptor's access allows; what it cannot change it leaves as it was. This is how a
   filter makes stdin and stdout binary. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "files.h"

#define O_RDONLY 0
#define O_WRONLY 1

/* A text stream turned binary goes on where it stood, and delivers CR LF as it is. */
static void test_text_to_binary(void) {
    char line[8], buf[8];
    FILE *f;
    put_file("mixed", "a\r\nb\r\nc", 7);
    f = fopen("mixed", "r");
    CHECK_STR(fgets(line, sizeof line, f), "a\n");
    CHECK(freopen(NULL, "rb", f) == f);
    CHECK_INT(f->text_mode, 0);
    CHECK_INT(ftell(f), 3);
    CHECK_INT(fread(buf, 1, sizeof buf, f), 4);
    CHECK_MEM(buf, "b\r\nc", 4);
    CHECK(freopen(NULL, "r", f) == f); /* and back */
    rewind(f);
    CHECK_INT(fread(buf, 1, sizeof buf, f), 5);
    CHECK_MEM(buf, "a\nb\nc", 5);
    fclose(f);
}

/* The standard streams, on descriptors 0 and 1 made files. */
static void test_standard(void) {
    char buf[8];
    put_file("in", "x\r\ny", 4);
    _sys_close(0);
    CHECK_INT(_sys_open("in", O_RDONLY, 0), 0);
    CHECK(freopen(NULL, "rb", stdin) == stdin);
    CHECK_INT(fread(buf, 1, sizeof buf, stdin), 4);
    CHECK_MEM(buf, "x\r\ny", 4);
    CHECK_INT(stdin->permanent, 1);

    _sys_close(1);
    CHECK_INT(_sys_open("out", O_CREATE_TRUNC, 0644), 1);
    CHECK(freopen(NULL, "wb", stdout) == stdout);
    CHECK_INT(stdout->text_mode, 0);
    CHECK_INT(stdout->buf_mode, _IOLBF); /* the buffering stays */
    CHECK_INT(fputs("1\r\n2", stdout), 0);
    CHECK_INT(file_bytes("out", buf, sizeof buf), 3); /* the line went out */
    CHECK_INT(fflush(stdout), 0);
    CHECK_INT(file_bytes("out", buf, sizeof buf), 4);
    CHECK_MEM(buf, "1\r\n2", 4);
}

/* Changes that the descriptor's access allows, and those it does not. */
static void test_access(void) {
    char buf[16];
    int c;
    FILE *f;
    put_file("acc", "0123456789", 10);
    f = fopen("acc", "r");
    CHECK_INT(getc(f), '0');
    errno = 5;
    CHECK(freopen(NULL, "w", f) == NULL); /* read only underneath */
    CHECK(freopen(NULL, "r+", f) == NULL);
    CHECK(freopen(NULL, "q", f) == NULL);
    CHECK_INT(errno, 5);
    CHECK_INT(getc(f), '1'); /* the stream as it was */
    CHECK_INT(ftell(f), 2);
    fclose(f);

    /* "w+" reads and writes: made read only, it refuses writes and keeps its input. */
    f = fopen("acc", "w+");
    CHECK_INT(fputs("abc", f), 0);
    CHECK(freopen(NULL, "r", f) == f); /* pending output written first */
    CHECK_INT(file_size("acc"), 3);
    CHECK_INT(ftell(f), 3);
    CHECK_INT(fputc('x', f), EOF);
    rewind(f);
    CHECK_INT(fread(buf, 1, sizeof buf, f), 3);
    CHECK_MEM(buf, "abc", 3);
    fclose(f);

    /* An update stream made an append one writes at the end; "w" truncates nothing, and makes
       the kernel write where the stream stands. */
    put_file("acc", "0123456789", 10);
    f = fopen("acc", "r+");
    CHECK_INT(getc(f), '0');
    CHECK(freopen(NULL, "a+", f) == f);
    CHECK_INT(ftell(f), 10);
    CHECK_INT(fputs("ab", f), 0);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(fputs("cd", f), 0); /* appended all the same */
    CHECK(freopen(NULL, "r+", f) == f);
    CHECK_INT(file_size("acc"), 14);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(fputs("AB", f), 0); /* no longer appended */
    CHECK(freopen(NULL, "w", f) == f);
    CHECK_INT(file_size("acc"), 14);
    CHECK_INT(ftell(f), 2);
    c = getc(f);
    CHECK_INT(c, EOF); /* "w" does not read */
    fclose(f);
    CHECK_INT(file_bytes("acc", buf, sizeof buf), 14);
    CHECK_MEM(buf, "AB23456789abcd", 14);
}

/* An update mode starts with no direction, as after an open, also when input was still
   buffered: the stream reads on from where it stood, and a write lands there too. */
static void test_update_keeps_position(void) {
    char buf[16];
    FILE *f;
    put_file("upd", "0123456789", 10);
    f = fopen("upd", "r+");
    CHECK_INT(getc(f), '0');
    CHECK(freopen(NULL, "r+b", f) == f);
    CHECK_INT(getc(f), '1');
    CHECK(freopen(NULL, "r+", f) == f);
    CHECK_INT(ftell(f), 2);
    CHECK_INT(fputs("ab", f), 0);
    CHECK_INT(ftell(f), 4);
    CHECK_INT(fclose(f), 0);
    CHECK_INT(file_bytes("upd", buf, sizeof buf), 10);
    CHECK_MEM(buf, "01ab456789", 10);
}

int main(void) {
    test_text_to_binary();
    test_access();
    test_update_keeps_position();
    test_standard();
    return check_done();
}
