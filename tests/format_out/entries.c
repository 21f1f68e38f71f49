/* The small printf family prints what the standard functions print for every format without a
   floating conversion: the same text, the same count, the same %n, into a buffer and to a
   stream; a floating directive takes its argument and writes nothing, so the arguments after it
   are read from their places. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <velt/format_out.h>
#include "check.h"

/* Every format takes (int, const char *, int, unsigned, int *) or a prefix of it. */
static const char *const formats[] = {
    "", "plain text", "%d|%s|%c|%c%n", "%d%s%%%c", "100%% %d%s", "%d %s\n%c\n",
    "%d%s and a lone %", "%5d|%-8s|%+d|%#x|%n", "%08.3d|%.2s|% i|%X", "%*s|%c|%u",
    "%-*s|%.*d", "%hd|%ls|%ho|%lx", "%5%|%y|%d|%s", "%.0d|%.s|%o|%p", "%ld%-3s%5c%lu", "%-",
    "%5",
};

static void compare(const char *format) {
    static char want[256], got[256];
    int n_want = -1, n_got = -1, n;
    memset(want, '*', sizeof want);
    memset(got, '*', sizeof got);
    n = sprintf(want, format, -42, "abc", 'q', 255u, &n_want);
    CHECK_INT_CASE(format, _fmt_small_sprintf(got, format, -42, "abc", 'q', 255u, &n_got), n);
    CHECK_STR_CASE(format, got, want);
    CHECK_INT_CASE(format, n_got, n_want);
    CHECK_INT_CASE(format, got[n + 1], '*');
}

static int small_v(char *out, const char *format, ...) {
    va_list ap;
    int n;
    va_start(ap, format);
    n = _fmt_small_vsprintf(out, format, ap);
    va_end(ap);
    return n;
}

/* Floating directives: nothing written, the double or long double taken. */
static void floating(void) {
    char got[64];
    CHECK_INT(_fmt_small_sprintf(got, "[%f|%d|%5.2e|%s|%Lg|%c]", 2.5, 7, -1.0, "x", 3.0L, 'z'),
              10);
    CHECK_STR(got, "[|7||x||z]");
    CHECK_INT(small_v(got, "%G%+*.*f%d", 1.0, 9, 2, 0.5, 42), 2);
    CHECK_STR(got, "42");
    CHECK_INT(_fmt_small_snprintf(got, 4, "%a|%5d|%La", 1.0, 7, 2.0L), 7);
    CHECK_STR(got, "|  ");
}

/* Fields up to INT_MAX wide are counted, not written, and a text longer than INT_MAX gives -1,
   also when the count wraps past 2^32. */
static void large(void) {
    char got[16];
    memset(got, '*', sizeof got);
    CHECK_INT(_fmt_small_snprintf(got, 8, "%-2147483647d", 1), 2147483647);
    CHECK_STR(got, "1      ");
    CHECK_INT(got[8], '*');
    CHECK_INT(_fmt_small_snprintf(got, 8, "%.2147483647x", 1), 2147483647);
    CHECK_STR(got, "0000000");
    CHECK_INT(_fmt_small_snprintf(0, 0, "%2147483647d%d", 1, 2), -1);
    CHECK_INT(_fmt_small_snprintf(got, 8, "%2147483647d%2147483647dabc", 1, 1), -1);
    CHECK_INT(_fmt_small_snprintf(got, 8, "ab%*s", 2147483647, ""), -1);
}

/* Through a stream: what reaches the file. */
static void compare_stream(void) {
    static char got[64];
    static const char want[] = "    7|x\n    7|x\n7|x\n";
    FILE *f = tmpfile();
    long n;
    CHECK(f != 0);
    if (!f) return;
    CHECK_INT(fprintf(f, "%5d|%s\n", 7, "x"), 8);
    CHECK_INT(_fmt_small_fprintf(f, "%5d|%s\n", 7, "x"), 8);
    CHECK_INT(_fmt_small_fprintf(f, "%d|%f%s\n", 7, 1.5, "x"), 4);
    CHECK_INT(_fmt_small_printf(""), 0);
    rewind(f);
    n = (long)fread(got, 1, sizeof got - 1, f);
    CHECK_INT(n, (long)strlen(want));
    CHECK_MEM(got, want, (long)strlen(want));
    fclose(f);
}

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof formats / sizeof *formats; ++i) compare(formats[i]);
    floating();
    large();
    compare_stream();
    return check_done();
}
