/* Opening, one scenario per run, chosen by the first argument; opening.py checks the kernel's
   side: the flags and permissions asked for, what another user may open, what other processes
   see, and which files remain. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include "check.h"

static const char *const modes[] = {"r",  "w",   "a",   "rb",  "wb",  "ab",  "r+", "w+",
                                    "a+", "r+b", "rb+", "w+b", "wb+", "a+b", "ab+"};

/* Every mode on an existing file "m", in the order above, then "a" on a new file "new". */
static void flags(void) {
    unsigned i;
    for (i = 0; i < sizeof modes / sizeof *modes; ++i) {
        FILE *f = fopen("m", modes[i]);
        CHECK_STR_CASE(modes[i], f ? "open" : "failed", "open");
        if (f) fclose(f);
    }
    CHECK(fclose(fopen("new", "a")) == 0);
    CHECK(fclose(tmpfile()) == 0);
}

/* Run as a user who may read "ro" but not write it. */
static void read_only(void) {
    char line[16];
    FILE *f = fopen("ro", "r");
    if (!CHECK(f != NULL)) return;
    CHECK_STR(fgets(line, sizeof line, f), "readable\n");
    CHECK_INT(fclose(f), 0);
    CHECK(fopen("ro", "rb") != NULL);
    errno = 0;
    CHECK(fopen("ro", "r+") == NULL);
    CHECK_INT(errno, -13);
    CHECK(fopen("ro", "a") == NULL);
    CHECK(fopen("ro", "w") == NULL);
}

/* One of two processes appending 500 lines each to "log", each line flushed on its own. */
static void appender(const char *tag) {
    FILE *f = fopen("log", "a");
    int i;
    for (i = 0; i < 500; ++i) {
        fprintf(f, "%s %d\n", tag, i);
        fflush(f);
    }
    CHECK_INT(fclose(f), 0);
}

/* Temporary streams left open are closed, and their files removed, at exit. */
static void temporaries(void) {
    FILE *a = tmpfile(), *b = tmpfile();
    CHECK(a != NULL && b != NULL);
    CHECK_INT(fputs("a", a) | fputs("b", b), 0);
}

static void perror_texts(void) {
    errno = 0;
    perror(NULL);
    perror("");
    CHECK(fopen("missing", "r") == NULL);
    perror("open");
    fputs("end\n", stdout);
}

/* Run with a pipe on stdin holding "hello\n": no seek is possible, and nothing is consumed. */
static void pipe_seek(void) {
    fpos_t pos = 0;
    CHECK_INT(fseek(stdin, 0, SEEK_END), -1);
    CHECK_INT(fseek(stdin, 0, SEEK_SET), -1);
    CHECK_INT(fseek(stdin, 2, SEEK_CUR), -1);
    CHECK_INT(fsetpos(stdin, &pos), -1);
    rewind(stdin);
    CHECK_INT(getchar(), 'h');
    CHECK_INT(fseek(stdin, 0, SEEK_END), -1);
    CHECK_INT(getchar(), 'e');
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    if (strcmp(what, "flags") == 0)
        flags();
    else if (strcmp(what, "read-only") == 0)
        read_only();
    else if (strcmp(what, "append") == 0 && argc > 2)
        appender(argv[2]);
    else if (strcmp(what, "temporaries") == 0)
        temporaries();
    else if (strcmp(what, "perror") == 0)
        perror_texts();
    else if (strcmp(what, "pipe") == 0)
        pipe_seek();
    else
        CHECK(!"unknown scenario");
    return check_done();
}
