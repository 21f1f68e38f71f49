/* Positioning and status: fseek in every direction and its failures, ftell, fgetpos, fsetpos,
   rewind and the indicators. Kernel traffic (free seeks, pipes) is checked by files.py. */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "files.h"

static char hundred[100];

static void test_reading(void) {
    char buf[8];
    FILE copy;
    FILE *f;
    put_file("ten", "0123456789", 10);
    f = fopen("ten", "r");
    CHECK_INT(fread(buf, 1, 4, f), 4);
    CHECK_INT(fseek(f, 1, SEEK_SET), 0); /* within the load */
    CHECK_INT(ftell(f), 1);
    CHECK_INT(fgetc(f), '1');
    CHECK_INT(fseek(f, 3, SEEK_CUR), 0);
    CHECK_INT(fgetc(f), '5');
    CHECK_INT(fseek(f, -5, SEEK_SET), -1);
    CHECK_INT(fseek(f, -7, SEEK_CUR), -1);
    CHECK_INT(ftell(f), 6);
    memcpy(&copy, f, sizeof copy);
    CHECK_INT(fseek(f, 0, 3), -1);
    CHECK_INT(fseek(f, 0, -1), -1);
    CHECK_INT(memcmp(&copy, f, sizeof copy), 0); /* changes nothing */
    CHECK_INT(fseek(f, 20, SEEK_SET), 0);        /* past the end is allowed */
    CHECK_INT(fgetc(f), EOF);
    CHECK_INT(feof(f), 1);
    CHECK_INT(fseek(f, -2, SEEK_END), 0);
    CHECK_INT(feof(f), 0);
    CHECK_INT(ftell(f), 8);
    CHECK_INT(fgetc(f), '8');
    fclose(f);

    put_file("hundred", hundred, 100);
    f = fopen("hundred", "rb");
    CHECK_INT(fseek(f, 0, SEEK_END), 0);
    CHECK_INT(ftell(f), 100);
    CHECK_INT(feof(f), 0);
    CHECK_INT(fseek(f, -10, SEEK_END), 0);
    CHECK_INT(ftell(f), 90);
    CHECK_INT(fgetc(f), 90);
    fclose(f);
}

static void test_writing(void) {
    char buf[16];
    FILE *f = fopen("written", "w");
    CHECK_INT(fputs("12345", f), 0);
    CHECK_INT(fseek(f, -2, SEEK_CUR), 0); /* flushes the 5 bytes first */
    CHECK_INT(ftell(f), 3);
    CHECK_INT(fputs("ab", f), 0);
    /* A write-only stream still finds the true end. */
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(fseek(f, 0, SEEK_END), 0);
    CHECK_INT(ftell(f), 5);
    CHECK_INT(fputs("!", f), 0);
    fclose(f);
    f = fopen("written", "rb");
    CHECK_INT(fread(buf, 1, 16, f), 6);
    CHECK_MEM(buf, "123ab!", 6);
    fclose(f);

    /* r+: bytes written come back after a seek. */
    f = fopen("written", "r+");
    CHECK_INT(fwrite("XYZ", 1, 3, f), 3);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(fread(buf, 1, 3, f), 3);
    CHECK_MEM(buf, "XYZ", 3);
    CHECK_INT(ftell(f), 3);
    fclose(f);
}

/* An append stream writes at the end wherever it was moved, but until it writes its position is
   where the move went: ftell and fgetpos give the target back, and reading starts there. */
static void test_append(void) {
    static const char *modes[] = {"a+", "ab+", "a"};
    char buf[8];
    fpos_t pos;
    int i;
    for (i = 0; i < 3; ++i) {
        FILE *f;
        put_file("appended", "0123456789", 10);
        f = fopen("appended", modes[i]);
        CHECK_INT(fputs("ab", f), 0);
        CHECK_INT(ftell(f), 12);
        rewind(f);
        CHECK_INT_CASE(modes[i], ftell(f), 0);
        CHECK_INT(fseek(f, 4, SEEK_SET), 0);
        CHECK_INT(fgetpos(f, &pos), 0);
        CHECK_INT_CASE(modes[i], pos, 4);
        if (modes[i][1]) {
            CHECK_INT(fread(buf, 1, 3, f), 3);
            CHECK_MEM(buf, "456", 3);
            CHECK_INT(ftell(f), 7);
            CHECK_INT(fseek(f, 0, SEEK_CUR), 0);
        }
        /* An unbuffered binary write goes straight to the kernel: the end once more. */
        setvbuf(f, NULL, _IONBF, 0);
        CHECK_INT(fwrite("cd", 1, 2, f), 2);
        CHECK_INT_CASE(modes[i], ftell(f), 14);
        fclose(f);
        CHECK_INT(file_bytes("appended", buf, 8), 8);
        CHECK_INT(file_size("appended"), 14);
    }
}

/* A read right after a write takes what is pending along, also when the write followed a move:
   fputc stores into the empty writing buffer that the move left. */
static void test_write_then_read(void) {
    char buf[8];
    FILE *f;
    put_file("both", "0123456789", 10);
    f = fopen("both", "r+");
    CHECK_INT(fgetc(f), '0');
    CHECK_INT(fseek(f, 2, SEEK_SET), 0);
    CHECK_INT(fputc('X', f), 'X');
    CHECK_STR(fgets(buf, 4, f), "345");
    CHECK_INT(ftell(f), 6);
    fclose(f);
    CHECK_INT(file_bytes("both", buf, 8), 8);
    CHECK_MEM(buf, "01X34567", 8);

    /* After the last line and the end, a write and fflush: the next fgets finds the end, not the
       bytes just written. */
    f = fopen("both", "w+");
    CHECK_INT(fputs("line\n", f), 0);
    rewind(f);
    CHECK_STR(fgets(buf, 8, f), "line\n");
    CHECK(fgets(buf, 8, f) == NULL);
    CHECK_INT(fputs("more\n", f), 0);
    CHECK_INT(fflush(f), 0);
    CHECK(fgets(buf, 8, f) == NULL);
    CHECK_INT(ftell(f), 10);
    fclose(f);
}

static void test_positions(void) {
    fpos_t pos;
    char buf[4];
    FILE *f;
    put_file("ten", "0123456789", 10);
    f = fopen("ten", "rb");
    CHECK_INT(fread(buf, 1, 3, f), 3);
    CHECK_INT(fgetpos(f, &pos), 0);
    CHECK_INT(pos, 3);
    CHECK_INT(fgetc(f), '3');
    CHECK_INT(fsetpos(f, &pos), 0);
    CHECK_INT(fgetc(f), '3');
    pos = -1;
    CHECK_INT(fsetpos(f, &pos), -1);
    CHECK_INT(ungetc('u', f), 'u');
    CHECK_INT(ftell(f), 4);
    fclose(f);
}

static void test_indicators(void) {
    FILE *f;
    put_file("ten", "0123456789", 10);
    f = fopen("ten", "r");
    while (fgetc(f) != EOF) {
    }
    CHECK_INT(feof(f), 1);
    f->err = 1;
    rewind(f);
    CHECK_INT(feof(f), 0);
    CHECK_INT(ferror(f), 1); /* rewind leaves the error indicator */
    CHECK_INT(fgetc(f), '0');
    while (fgetc(f) != EOF) {
    }
    clearerr(f);
    CHECK_INT(feof(f) | ferror(f), 0);
    fclose(f);
    CHECK_INT(ftell(stdin), 0);
    CHECK_INT(feof(stdin) | ferror(stdin) | feof(stdout) | ferror(stdout), 0);
}

int main(void) {
    int i;
    for (i = 0; i < 100; ++i) hundred[i] = (char)i;
    test_reading();
    test_writing();
    test_append();
    test_write_then_read();
    test_positions();
    test_indicators();
    return check_done();
}
