/* The line editor of standard input, one scenario per run, chosen by the first argument. What
   the readers return goes to the file "result", one string after another with a NUL after each
   ("NULL" for a null pointer), since stdout carries the echo that terminal.py checks. */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>

static int result_fd;

static void record(const char *s) {
    if (!s) s = "NULL";
    _sys_write(result_fd, s, strlen(s) + 1);
}

int main(int argc, char **argv) {
    char line[100];
    const char *what = argc > 1 ? argv[1] : "";
    result_fd = _sys_open("result", 0x241, 0644);
    if (strcmp(what, "fgets") == 0) {
        /* until the end of input, or until an empty line */
        while (fgets(line, sizeof line, stdin)) {
            record(line);
            if (line[0] == '\n') break;
        }
        record(NULL);
    } else if (strcmp(what, "short") == 0) {
        record(fgets(line, 4, stdin)); /* three characters fill it: no newline added */
        record(fgets(line, 4, stdin));
    } else if (strcmp(what, "gets") == 0) {
        /* until the end of input, or until the line "end" */
        while (gets(line)) {
            record(line);
            if (strcmp(line, "end") == 0) break;
        }
        record(NULL);
    } else if (strcmp(what, "getchar") == 0) {
        int c = getchar();
        line[0] = (char)c;
        line[1] = 0;
        record(line);
        record(fgets(line, sizeof line, stdin));
    } else if (strcmp(what, "ungetc") == 0) {
        ungetc('u', stdin); /* delivered first, not echoed */
        record(fgets(line, sizeof line, stdin));
    } else if (strcmp(what, "ungetc-newline") == 0) {
        ungetc('\n', stdin); /* a line of its own, for fgets and for gets */
        record(fgets(line, sizeof line, stdin));
        ungetc('\n', stdin);
        record(gets(line));
        record(fgets(line, sizeof line, stdin));
    }
    return 0;
}
