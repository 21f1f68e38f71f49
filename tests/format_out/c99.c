/* What ISO C 1999 adds to the printf family: the length modifiers hh, ll, j, z and t on every
   integer conversion and on %n (on both sinks), and snprintf and vsnprintf, which write the
   text sprintf writes cut at n - 1 characters and ended by a null, never a byte past n, and
   return the whole length, or -1 for a text longer than INT_MAX. */
#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include "sinks.h"

static void test_lengths(void) {
    check_format("-9223372036854775808|7", -1, "%lld|%d", LLONG_MIN, 7);
    check_format("9223372036854775807|7", -1, "%lli|%d", LLONG_MAX, 7);
    check_format("18446744073709551615", -1, "%llu", ULLONG_MAX);
    check_format("ffffffffffffffff FFFFFFFFFFFFFFFF", -1, "%llx %llX", ULLONG_MAX, ULLONG_MAX);
    check_format("1777777777777777777777", -1, "%llo", ULLONG_MAX);
    check_format("4294967296 0x100000000 -4294967297", -1, "%llu %#llx %lld", 4294967296ULL,
                 4294967296ULL, -4294967297LL);
    check_format("1000000000 999999999999999999", -1, "%lld %lld", 1000000000LL,
                 999999999999999999LL);
    check_format("+000000000012345678901|  -12345678901", -1, "%+022lld|%14lld",
                 12345678901LL, -12345678901LL);
    check_format("0000000000000000000000042", -1, "%.25lld", 42LL);
    check_format("5 -5 0", -1, "%lld %lld %lld", 5LL, -5LL, 0LL);
    check_format("", -1, "%.0lld", 0LL);
    check_format("-1234567890123|x", -1, "%jd|%s", (long long)-1234567890123LL, "x");
    check_format("4294967295 -2147483648 7", -1, "%zu %td %zd", (size_t)-1, (ptrdiff_t)INT_MIN,
                 (size_t)7);
    check_format("-1 255 ff 377 -128 1|7", -1, "%hhd %hhu %hhx %hho %hhi %hhu|%d", 255, 255, 255,
                 255, 128, 257, 7);
    check_format("  -1|00ff", -1, "%4hhd|%04hhx", 0x1ff, 0x1ff);
}

/* %n stores into exactly the object its modifier names. */
static void test_counts(void) {
    int i;
    for (i = 0; i < 3; ++i) {
        signed char c[3] = {0x55, 0x55, 0x55};
        long long ll = -1, j = -1;
        size_t z = 99;
        ptrdiff_t t = 99;
        char buf[64];
        FILE *f = i ? &sink_streams[i - 1] : 0;
        const char *fmt = "abc%hhn%lld%lln|%jn%zn%tn";
        int n = f ? fprintf(f, fmt, &c[1], 1234567890123LL, &ll, &j, &z, &t)
                  : sprintf(buf, fmt, &c[1], 1234567890123LL, &ll, &j, &z, &t);
        CHECK_INT(n, 17);
        CHECK_INT(c[0], 0x55);
        CHECK_INT(c[1], 3);
        CHECK_INT(c[2], 0x55);
        CHECK(ll == 16);
        CHECK(j == 17);
        CHECK_INT(z, 17);
        CHECK_INT(t, 17);
        if (f) sink_read_back(i - 1);
    }
}

#define BUF 64

static char cut_buf[BUF];

static int cut(size_t n, const char *format, ...) {
    va_list ap;
    int r;
    va_start(ap, format);
    r = vsnprintf(cut_buf, n, format, ap);
    va_end(ap);
    return r;
}

/* The text, cut and ended at n - 1, and the marks after it untouched. */
static void check_cut(size_t n, int result, const char *format, const char *want) {
    size_t keep = n - 1, i;
    CHECK_INT_CASE(format, result, (long)strlen(want));
    if (n == 0) {
        keep = 0;
    } else {
        if (keep > strlen(want)) keep = strlen(want);
        check_mem_at(__FILE__, __LINE__, format, cut_buf, (long)keep, want, (long)keep);
        CHECK_INT_CASE(format, cut_buf[keep], 0);
        ++keep;
    }
    for (i = keep; i < BUF && cut_buf[i] == SINK_MARK; ++i) {
    }
    CHECK_INT_CASE(format, i, BUF);
}

static void test_cut(void) {
    static const size_t sizes[] = {0, 1, 2, 5, 6, 7, 30};
    size_t i;
    for (i = 0; i < sizeof sizes / sizeof *sizes; ++i) {
        size_t n = sizes[i];
        memset(cut_buf, SINK_MARK, BUF);
        check_cut(n, cut(n, "ab%dc", 123), "ab%dc", "ab123c");
        memset(cut_buf, SINK_MARK, BUF);
        check_cut(n, cut(n, "%-8s|%5.1f", "xy", 2.5), "%-8s|%5.1f", "xy      |  2.5");
        memset(cut_buf, SINK_MARK, BUF);
        check_cut(n, cut(n, "%#010llx%c%%", 255LL, 'q'), "%#010llx%c%%", "0x00000000ffq%");
        memset(cut_buf, SINK_MARK, BUF);
        check_cut(n, cut(n, "%.3e%s", -1234.5, "tail"), "%.3e%s", "-1.235E+03tail");
    }
    /* n = 0 writes nothing and takes a null pointer; so does a result of -1. */
    CHECK_INT(snprintf(0, 0, "%d%s", 12345, "abc"), 8);
    CHECK_INT(snprintf(0, 0, ""), 0);
    CHECK_INT(snprintf(0, 0, "%2147483647d%d", 1, 2), -1);
    /* A size beyond the buffer that reaches past the top of the address space: as sprintf. */
    memset(cut_buf, SINK_MARK, BUF);
    CHECK_INT(snprintf(cut_buf, (size_t)-1, "%s%d", "top", 1), 4);
    CHECK_STR(cut_buf, "top1");
    CHECK_INT(cut_buf[5], SINK_MARK);
}

/* Widths and precisions up to INT_MAX are counted, not written; a text longer than INT_MAX
   gives -1, also when its count would wrap past 2^32. */
static void test_large(void) {
    static const struct {
        const char *format;
        int a;
        int result;
        const char *text;
    } cases[] = {
        {"%2147483647d", 1, INT_MAX, "       "},
        {"%-2147483647d", 1, INT_MAX, "1      "},
        {"%.2147483647d", 1, INT_MAX, "0000000"},
        {"%2147483647s", 0, INT_MAX, "       "},
        {"%.2147483647f", 0, -1, "0.00000"},
        {"%2147483647d%d", 1, -1, "       "},
        {"%2147483647d%2147483647d%3d", 1, -1, "       "},
        {"%2147483647d%2147483647dabc", 1, -1, "       "},
        {"%2147483647d%2147483647d%d", 1, -1, "       "},
        {"%2147483646d%%", 1, INT_MAX, "       "},
        {"ab%*d", INT_MAX, -1, "ab     "},
        {"%*.*d", INT_MAX, INT_MAX, "0000000"},
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
        const char *fmt = cases[i].format;
        int r;
        memset(cut_buf, SINK_MARK, BUF);
        if (strstr(fmt, "f"))
            r = snprintf(cut_buf, 8, fmt, 0.0);
        else if (strstr(fmt, "*.*"))
            r = snprintf(cut_buf, 8, fmt, INT_MAX, INT_MAX, 5);
        else if (strstr(fmt, "%2147483647s"))
            r = snprintf(cut_buf, 8, fmt, "");
        else
            r = snprintf(cut_buf, 8, fmt, cases[i].a, 1, 2);
        CHECK_INT_CASE(fmt, r, cases[i].result);
        CHECK_STR_CASE(fmt, cut_buf, cases[i].text);
        CHECK_INT_CASE(fmt, cut_buf[8], SINK_MARK);
    }
}

int main(void) {
    sinks_open();
    test_lengths();
    test_counts();
    test_cut();
    test_large();
    return check_done();
}
