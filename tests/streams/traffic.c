/* Writing scenarios, one per run, chosen by the first argument. The script traffic.py runs each
   under strace and checks which writes reach the kernel; the checks here cover what the
   program itself can see (results, indicators, positions). */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include <velt/streams.h>
#include "check.h"
#include "files.h"
#include "record.h"

#define AREA (BUFSIZ + 8)

static FILE streams[4];
static char areas[4][AREA];
static char pattern[3 * BUFSIZ];

static FILE *open_stream(int i, const char *name, int text, int mode) {
    record_init(&streams[i], areas[i], BUFSIZ, _sys_open(name, O_CREATE_TRUNC, 0644), text, mode);
    return &streams[i];
}

static void fill(FILE *f, size_t n) {
    CHECK_INT(fwrite(pattern, 1, n, f), n);
}

static void stdout_lines(void) {
    CHECK_INT(puts("one"), '\n');
    CHECK_INT(fputs("two\nthr", stdout), 0);
    CHECK_INT(fputs("ee\n", stdout), 0);
    CHECK_INT(putchar('x'), 'x');
    CHECK_INT(putchar('\n'), '\n');
    CHECK_INT(fwrite("ab\ncd", 1, 5, stdout), 5);
    CHECK_INT(fputs("tail", stdout), 0);
}

/* A newline needs more than two bytes of room, or the buffer goes out first. */
static void room(void) {
    FILE *a = open_stream(0, "room-a", 1, _IOFBF);
    FILE *b = open_stream(1, "room-b", 1, _IOFBF);
    FILE *c = open_stream(2, "room-c", 1, _IOFBF);
    FILE *d = open_stream(3, "room-d", 1, _IOFBF);
    fill(a, BUFSIZ - 3);
    CHECK_INT(fputc('\n', a), '\n');
    fill(b, BUFSIZ - 2);
    CHECK_INT(fputc('\n', b), '\n');
    fill(c, BUFSIZ - 3);
    CHECK_INT(fwrite("\n", 1, 1, c), 1);
    fill(d, BUFSIZ - 2);
    CHECK_INT(fwrite("\n", 1, 1, d), 1);
    CHECK_INT(fflush(a) | fflush(b) | fflush(c) | fflush(d), 0);
}

static void binary(void) {
    FILE *f = open_stream(0, "binary", 0, _IOFBF);
    size_t i;
    fill(f, BUFSIZ); /* straight from the caller's memory */
    for (i = 0; i < AREA && areas[0][i] == '\0'; ++i) {
    }
    CHECK_INT(i, 4 + BUFSIZ); /* nothing copied; only the sentinel stands there */
    fill(f, 100);
    fill(f, BUFSIZ - 100); /* fills the buffer exactly: it goes out at once */
    fill(f, BUFSIZ + 101); /* flushes one buffer's worth, keeps 101 */
    fill(f, 10);
    fill(f, 2 * BUFSIZ + 50); /* tops up and flushes; the rest bypasses the buffer */
    fill(f, BUFSIZ);          /* the buffer is empty: straight through */
    CHECK_INT(f->buf_pos + (f->cur - f->buf_start),
              BUFSIZ + 100 + (BUFSIZ - 100) + (BUFSIZ + 101) + 10 + (2 * BUFSIZ + 50) + BUFSIZ);
    CHECK_INT(fflush(f), 0);
}

static void unbuffered_binary(void) {
    FILE *f = open_stream(0, "unbuffered-binary", 0, _IONBF);
    CHECK_INT(fputc('A', f), 'A');
    CHECK_INT(fwrite("hello", 1, 5, f), 5);
    f->quick_bin = 0;     /* as a repositioning leaves it */
    fill(f, BUFSIZ + 10); /* a buffer's worth goes out, 10 bytes stay */
    CHECK_INT(f->cur - f->buf_start, 10);
    CHECK_INT(fputc('Z', f), 'Z'); /* the 10 buffered bytes go first */
    CHECK_INT(f->buf_pos, BUFSIZ + 17);
}

static void unbuffered_text(void) {
    FILE *f = open_stream(0, "unbuffered-text", 1, _IONBF);
    CHECK_INT(fputs("ab", f), 0);
    CHECK_INT(fputs("c\nd", f), 0);
    CHECK_INT(fputc('x', f), 'x');
    CHECK_INT(f->cur - f->buf_start, 0);
}

static void line_binary(void) {
    FILE *f = open_stream(0, "line-binary", 0, _IOLBF);
    CHECK_INT(fputc('\n', f), '\n'); /* only stored */
    CHECK_INT(fwrite("a\nb", 1, 3, f), 3);
    CHECK_INT(fflush(f), 0);
}

static void text_full(void) {
    FILE *f = open_stream(0, "text-full", 1, _IOFBF);
    CHECK_INT(fwrite("a\nb", 1, 3, f), 3);
    CHECK_INT(f->cur - f->buf_start, 3);
    CHECK_INT(fflush(f), 0);
}

/* Run with a file-size limit of 1000 bytes: the kernel takes part of each write, refuses the
   rest, and the stream keeps what it still owes. */
static void short_write(void) {
    FILE *f = open_stream(0, "short-binary", 0, _IOFBF);
    FILE *g = open_stream(1, "short-text", 1, _IOFBF);
    char text[1500];
    CHECK_INT(fwrite(pattern, 1, BUFSIZ, f), 1000);
    CHECK_INT(f->err, 1);
    CHECK_INT(f->buf_pos, 1000);
    memset(text, 'x', sizeof text - 1);
    text[sizeof text - 1] = 0;
    CHECK_INT(fputs(text, g), 0);
    CHECK_INT(fflush(g), EOF);
    CHECK_INT(g->err, 1);
    CHECK_INT(g->buf_pos, 1000);
    CHECK_INT(g->cur - g->buf_start, 499);
    {
        /* a write whose own bytes the kernel takes only in part reports what it took and keeps
           none of the rest; bytes that an earlier write buffered are kept for a later flush */
        FILE *t = open_stream(2, "short-whole", 1, _IOFBF);
        FILE *b = open_stream(3, "short-after", 0, _IOFBF);
        static char xs[BUFSIZ + 10];
        memset(xs, 'x', sizeof xs);
        CHECK_INT(fwrite(xs, 1, sizeof xs, t), 1000);
        CHECK_INT(t->cur - t->buf_start, 0);
        CHECK_INT(fwrite(xs, 1, 500, b), 500);
        CHECK_INT(fwrite(xs, 1, 6000, b), 500);
        CHECK_INT(b->cur - b->buf_start, 0);
        CHECK_INT(b->buf_pos, 1000);
    }
}

/* An error indicator left from an earlier failure does not stop later writes, and no byte is
   written twice. */
static void sticky(void) {
    FILE *f = open_stream(0, "sticky", 1, _IOLBF);
    f->err = 1;
    CHECK_INT(fputs("line1\n", f), 0);
    CHECK_INT(fputs("line2\n", f), 0);
    CHECK_INT(f->cur - f->buf_start, 0);
    CHECK_INT(f->buf_pos, 12);
    CHECK_INT(f->err, 1);
}

/* Run with stdout on /dev/full. */
static void full(void) {
    CHECK_INT(fputs("x", stdout), 0); /* buffered, nothing written yet */
    CHECK_INT(puts(""), EOF);
    CHECK_INT(stdout->err, 1);
    CHECK_INT(fflush(stdout), EOF);
    CHECK_INT(fputc('\n', stdout), EOF);
}

/* Moves within a read-only stream's load make no kernel call; an update stream's always do. */
static void free_seek(void) {
    char buf[4];
    FILE *f, *u;
    put_file("ten", "0123456789", 10);
    f = fopen("ten", "r");
    CHECK_INT(fread(buf, 1, 4, f), 4);
    CHECK_INT(fseek(f, 1, SEEK_SET), 0);
    CHECK_INT(fgetc(f), '1');
    CHECK_INT(fseek(f, 0, SEEK_CUR), 0);
    CHECK_INT(fseek(f, 7, SEEK_CUR), 0);
    CHECK_INT(fgetc(f), '9');
    CHECK_INT(fseek(f, 10, SEEK_SET), 0); /* the end of the load is still within it */
    CHECK_INT(ftell(f), 10);
    u = fopen("ten", "r+");
    CHECK_INT(fgetc(u), '0');
    CHECK_INT(fseek(u, 0, SEEK_CUR), 0);
    CHECK_INT(ftell(u), 1);
    fclose(f);
    fclose(u);
}

/* 100 bytes buffered, then a read of 100 + 2 * BUFSIZ: the 100 are copied and the rest comes
   straight into the caller's memory with one kernel read. */
static void direct_read(void) {
    static char got[3 * BUFSIZ];
    FILE *f;
    put_file("direct", pattern, sizeof pattern);
    f = fopen("direct", "rb");
    CHECK_INT(fread(got, 1, BUFSIZ - 100, f), BUFSIZ - 100);
    CHECK_INT(f->buf_end - f->cur, 100);
    CHECK_INT(fread(got + BUFSIZ - 100, 1, 100 + 2 * BUFSIZ, f), 100 + 2 * BUFSIZ);
    CHECK_INT(ftell(f), 3 * BUFSIZ);
    CHECK_MEM(got, pattern, 3 * BUFSIZ);
    CHECK_INT(f->quick_bin, 1);
    CHECK_INT(fread(got, 1, BUFSIZ, f), 0); /* direct again: one more read, which meets the end */
    CHECK_INT(feof(f), 1);
    fclose(f);
}

/* A whole buffer's worth on a fresh "wb" stream goes to the kernel from the caller's memory. */
static void direct_write(void) {
    FILE *f = fopen("direct-write", "wb");
    CHECK_INT(fwrite(pattern, 1, BUFSIZ, f), BUFSIZ);
    CHECK_INT(f->cur == f->buf_start, 1);
    CHECK(memcmp(f->buf_start, pattern, 64) != 0); /* nothing was copied into the buffer */
    fclose(f);
}

/* Run with stdout on /dev/full: a printf call during which a kernel write fails returns -1;
   one that only buffers returns its count. */
static void printf_full(void) {
    static char big[BUFSIZ + 10];
    FILE *f;
    CHECK_INT(printf("abc"), 3);
    CHECK_INT(printf("%d\n", 42), -1);
    CHECK_INT(ferror(stdout), 1);
    CHECK_INT(printf("de"), 2); /* an old failure does not count */
    CHECK_INT(ferror(stdout), 1);
    memset(big, 'x', sizeof big - 1);
    f = fopen("/dev/full", "w");
    CHECK_INT(fprintf(f, "%s", "short"), 5);
    CHECK_INT(fprintf(f, "%s", big), -1);
    CHECK_INT(fputs("y", f), 0);
    CHECK_INT(fseek(f, 0, SEEK_SET), -1); /* the pending byte cannot be written */
    CHECK_INT(fclose(f), EOF);
}

/* Random writes through small buffers of every kind that the line writer serves, and of a fully
   buffered text stream: traffic.py runs the same generator through its model of the rules and
   compares each stream's kernel writes with the model's. */
static unsigned long model_seed = 1;

static unsigned model_next(void) {
    model_seed = (model_seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return (unsigned)(model_seed >> 16);
}

static void model(void) {
    static const int kinds[][2] = {{1, _IOLBF}, {1, _IONBF}, {0, _IOLBF}, {1, _IOFBF}};
    static const size_t sizes[] = {5, 8, 13, 64};
    static FILE recs[16];
    static char area[16][64 + 8];
    static char data[150];
    char name[16];
    unsigned i, step;
    for (i = 0; i < 16; ++i) {
        sprintf(name, "model-%u", i);
        record_init(&recs[i], area[i], sizes[i % 4], _sys_open(name, O_CREATE_TRUNC, 0644),
                    kinds[i / 4][0], kinds[i / 4][1]);
    }
    for (i = 0; i < 16; ++i) {
        FILE *f = &recs[i];
        for (step = 0; step < 300; ++step) {
            unsigned r = model_next();
            size_t n = r % 4 ? r % 20 : r % 150, k;
            for (k = 0; k < n; ++k) data[k] = model_next() % 4 ? (char)('a' + k % 26) : '\n';
            if (n == 1 && model_next() % 2)
                CHECK_INT(fputc(data[0], f), data[0]);
            else
                CHECK_INT(fwrite(data, 1, n, f), n);
        }
        CHECK_INT(fflush(f), 0);
    }
}

int main(int argc, char **argv) {
    static const struct {
        const char *name;
        void (*run)(void);
    } scenarios[] = {
        {"stdout", stdout_lines},
        {"room", room},
        {"binary", binary},
        {"unbuffered-binary", unbuffered_binary},
        {"unbuffered-text", unbuffered_text},
        {"line-binary", line_binary},
        {"text-full", text_full},
        {"short", short_write},
        {"sticky", sticky},
        {"full", full},
        {"free-seek", free_seek},
        {"direct-read", direct_read},
        {"direct-write", direct_write},
        {"printf-full", printf_full},
        {"model", model},
    };
    size_t i;
    for (i = 0; i < sizeof pattern; ++i) pattern[i] = (char)(i * 7 % 251);
    for (i = 0; i < sizeof scenarios / sizeof scenarios[0]; ++i) {
        if (argc > 1 && strcmp(argv[1], scenarios[i].name) == 0) {
            scenarios[i].run();
            return check_done();
        }
    }
    CHECK(!"unknown scenario");
    return check_done();
}
