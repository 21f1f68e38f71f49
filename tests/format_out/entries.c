/* The entries without the floating conversion, and without the directive parse, print what the
   full functions print for every format they may be given: the same text, the same count, the
   same %n, into a buffer and to a stream. The full function is reached through a pointer, so
   that no call here is redirected. */
#include <stdio.h>
#include <string.h>
#include "check.h"

typedef int (*sprintf_fn)(char *, const char *, ...);
typedef int (*fprintf_fn)(FILE *, const char *, ...);

/* Every format takes (int, const char *, int, unsigned, int *) or a prefix of it. */
static const char *const short_formats[] = {
    "", "plain text", "%d|%s|%c|%c%n", "%d%s%%%c", "100%% %d%s", "%d %s %d %d",
    "%d%s and a lone %", "%d %s\n%c\n",
};
static const char *const plain_formats[] = {
    "%5d|%-8s|%+d|%#x|%n", "%08.3d|%.2s|% i|%X", "%*s|%c|%u", "%-*s|%.*d", "%hd|%ls|%ho|%lx",
    "%5%|%y|%d|%s", "%.0d|%.s|%o|%p", "%ld%-3s%5c%lu", "%-", "%5",
};

static void compare(const char *format, int shorts) {
    static char want[256], got[256];
    int n_want = -1, n_got = -1, n;
    sprintf_fn full = sprintf;
    memset(want, '*', sizeof want);
    memset(got, '*', sizeof got);
    n = full(want, format, -42, "abc", 'q', 255u, &n_want);
    CHECK_INT_CASE(format, _fmt_sprintf_plain(got, format, -42, "abc", 'q', 255u, &n_got), n);
    CHECK_STR_CASE(format, got, want);
    CHECK_INT_CASE(format, n_got, n_want);
    CHECK_INT_CASE(format, got[n + 1], '*');
    if (shorts) {
        n_got = -1;
        memset(got, '*', sizeof got);
        CHECK_INT_CASE(format, _fmt_sprintf_short(got, format, -42, "abc", 'q', 255u, &n_got), n);
        CHECK_STR_CASE(format, got, want);
        CHECK_INT_CASE(format, n_got, n_want);
    }
}

/* Through a stream: what reaches the file. */
static void compare_stream(void) {
    static char want[64], got[64];
    fprintf_fn full = fprintf;
    FILE *f = tmpfile();
    long n;
    CHECK(f != 0);
    if (!f) return;
    CHECK_INT(full(f, "%5d|%s\n", 7, "x"), 8);
    CHECK_INT(_fmt_fprintf_plain(f, "%5d|%s\n", 7, "x"), 8);
    CHECK_INT(_fmt_fprintf_short(f, "%d|%s\n", 7, "x"), 4);
    CHECK_INT(_fmt_printf_short(""), 0);
    rewind(f);
    n = (long)fread(got, 1, sizeof got - 1, f);
    strcpy(want, "    7|x\n    7|x\n7|x\n");
    CHECK_MEM(got, want, (long)strlen(want));
    CHECK_INT(n, (long)strlen(want));
    fclose(f);
}

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof short_formats / sizeof *short_formats; ++i)
        compare(short_formats[i], 1);
    for (i = 0; i < sizeof plain_formats / sizeof *plain_formats; ++i)
        compare(plain_formats[i], 0);
    compare_stream();
    return check_done();
}
