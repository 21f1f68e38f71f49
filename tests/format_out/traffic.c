/* Formatting scenarios, one per run, chosen by the first argument; traffic.py checks under strace
   which writes reach the kernel. A string or a floating text goes out in one fwrite, characters
   as the fast path takes them, and nothing is flushed that the stream would not flush itself. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "record.h"

static FILE record;
static char area[BUFSIZ + 8];

static void stdout_lines(void) {
    CHECK_INT(printf("a%db\n", 1), 4);
    CHECK_INT(printf("%s|%5.1f|%c\n%x", "two", 2.5, 'z', 255), 14);
    CHECK_INT(printf("\n"), 1);
    CHECK_INT(fprintf(stdout, "%-4s|%e\n", "ab", 1.0), 18);
    CHECK_INT(printf("tail %d", -7), 7);
}

static void call_vprintf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    CHECK_INT(vprintf(format, ap), 6);
    va_end(ap);
}

static void unbuffered(int text) {
    FILE *f = &record;
    record_init(f, area, BUFSIZ, 1, text, _IONBF);
    CHECK_INT(fprintf(f, "ab%dc%sd\n", 1, "xyz"), 9);
    CHECK_INT(fprintf(f, "%.1f|%5.2f", 2.5, 1.0), 9);
    CHECK_INT(fprintf(f, "%f", 2.5), 8);
    CHECK_INT(fprintf(f, "%-8s|", "ab"), 9);
    CHECK_INT(fflush(f), 0);
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    if (!strcmp(what, "stdout")) {
        stdout_lines();
        call_vprintf("%s%d\n", "abc", 12);
    } else if (!strcmp(what, "unbuffered-text")) {
        unbuffered(1);
    } else if (!strcmp(what, "unbuffered-binary")) {
        unbuffered(0);
    } else if (!strcmp(what, "long")) {
        record_init(&record, area, BUFSIZ, 1, 1, _IONBF);
        CHECK_INT(fprintf(&record, "%400f|%.500f", 1.5, 0.5), 400 + 1 + 502);
        CHECK_INT(fprintf(&record, "%7000d|%s", 7, "end"), 7004);
    } else if (!strcmp(what, "hole")) {
        /* traffic.py makes the second write fail: that call's text never goes out. */
        record_init(&record, area, BUFSIZ, 1, 0, _IONBF);
        CHECK_INT(fprintf(&record, "ab%d", 1), 3);
        CHECK_INT(fprintf(&record, "c%sd%s|%5d%c", "xyz", "uv", 42, 'z'), -1);
        CHECK(ferror(&record));
        /* The error indicator of the earlier call does not fail this one, and stays set. */
        CHECK_INT(fprintf(&record, "%s|", "next"), 5);
        CHECK(ferror(&record));
        clearerr(&record);
        /* The first write of a text longer than the buffer fails too (the fourth): nothing more
           of it goes out, and nothing of it is left for the next call. */
        CHECK_INT(fprintf(&record, "%7000d|%s", 7, "end"), -1);
        CHECK_INT(fprintf(&record, "%s", "last"), 4);
        CHECK_INT(record.cur - record.buf_start, 0);
    } else if (!strcmp(what, "crash")) {
        /* Unbuffered stdout: each call's text is out before the next stderr line, and before a
           crash that runs no exit. */
        CHECK_INT(setvbuf(stdout, 0, _IONBF, 0), 0);
        CHECK_INT(printf("out %d", 1), 5);
        fputs("|err\n", stderr);
        CHECK_INT(fprintf(stdout, "%s|", "out 2"), 6);
        *(volatile int *)0 = 0;
    } else if (!strcmp(what, "full")) {
        FILE *f = fopen("/dev/full", "w");
        CHECK(f != 0);
        if (!f) return check_done();
        CHECK_INT(setvbuf(f, 0, _IONBF, 0), 0);
        CHECK_INT(fprintf(f, "%d", 5), -1);
        CHECK(ferror(f));
        clearerr(f);
        CHECK_INT(fprintf(f, "plain"), -1);
        clearerr(f);
        CHECK_INT(fprintf(f, ""), 0);
        CHECK(!ferror(f));
        CHECK_INT(fclose(f), 0);
    } else {
        CHECK_STR(what, "a scenario");
    }
    return check_done();
}
