/* The checks shared by velt's test programs. A failed check prints where it is, what came and
   what was expected, straight to descriptor 2 through the system-call stub, so that reporting
   never depends on the streams or the formatter under test. */
#ifndef VELT_TEST_CHECK_H
#define VELT_TEST_CHECK_H

#include <velt/runtime.h>

#if defined(__GNUC__)
#define CHECK_FN static __attribute__((__unused__))
#else
#define CHECK_FN static
#endif

static int check_failures;
static int check_count;

CHECK_FN void check_out(const char *s) {
    const char *e = s;
    while (*e) ++e;
    _sys_write(2, s, (size_t)(e - s));
}

CHECK_FN void check_out_num(long v) {
    char buf[24];
    char *p = buf + sizeof buf;
    unsigned long u = v < 0 ? 0UL - (unsigned long)v : (unsigned long)v;
    *--p = 0;
    do {
        *--p = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) *--p = '-';
    check_out(p);
}

CHECK_FN void check_out_bytes(const char *s, long n) {
    long i;
    check_out("\"");
    for (i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)s[i];
        char one[2];
        if (c == '\n') {
            check_out("\\n");
        } else if (c < 32 || c > 126) {
            char hex[5];
            hex[0] = '\\';
            hex[1] = 'x';
            hex[2] = "0123456789abcdef"[c >> 4];
            hex[3] = "0123456789abcdef"[c & 15];
            hex[4] = 0;
            check_out(hex);
        } else {
            one[0] = (char)c;
            one[1] = 0;
            check_out(one);
        }
    }
    check_out("\"");
}

CHECK_FN void check_where(const char *file, int line, const char *what) {
    ++check_failures;
    check_out(file);
    check_out(":");
    check_out_num(line);
    check_out(": ");
    check_out(what);
}

CHECK_FN int check_int_at(const char *file, int line, const char *what, long got, long want) {
    ++check_count;
    if (got == want) return 1;
    check_where(file, line, what);
    check_out(": got ");
    check_out_num(got);
    check_out(", expected ");
    check_out_num(want);
    check_out("\n");
    return 0;
}

CHECK_FN int check_mem_at(const char *file, int line, const char *what, const char *got, long got_n,
                        const char *want, long want_n) {
    long i;
    ++check_count;
    if (got_n == want_n) {
        for (i = 0; i < got_n && got[i] == want[i]; ++i) {
        }
        if (i == got_n) return 1;
    }
    check_where(file, line, what);
    check_out(": got ");
    check_out_bytes(got, got_n);
    check_out(", expected ");
    check_out_bytes(want, want_n);
    check_out("\n");
    return 0;
}

CHECK_FN long check_len(const char *s) {
    const char *e = s;
    while (*e) ++e;
    return e - s;
}

CHECK_FN int check_str_at(const char *file, int line, const char *what, const char *got,
                        const char *want) {
    if (!got || !want) {
        ++check_count;
        if (got == want) return 1;
        check_where(file, line, what);
        check_out(got ? ": got a string, expected a null pointer\n"
                      : ": got a null pointer, expected a string\n");
        return 0;
    }
    return check_mem_at(file, line, what, got, check_len(got), want, check_len(want));
}

/* what names the case in a table-driven loop; the macros name the expression. */
#define CHECK(cond) check_int_at(__FILE__, __LINE__, #cond, (cond) != 0, 1)
#define CHECK_INT(got, want) check_int_at(__FILE__, __LINE__, #got, (long)(got), (long)(want))
#define CHECK_STR(got, want) check_str_at(__FILE__, __LINE__, #got, (got), (want))
#define CHECK_MEM(got, want, n) check_mem_at(__FILE__, __LINE__, #got, (got), (n), (want), (n))
#define CHECK_INT_CASE(what, got, want) check_int_at(__FILE__, __LINE__, what, (long)(got), (long)(want))
#define CHECK_STR_CASE(what, got, want) check_str_at(__FILE__, __LINE__, what, (got), (want))

/* The status of a test program: 0 when every check passed. */
CHECK_FN int check_done(void) {
    if (check_failures) {
        check_out_num(check_failures);
        check_out(" of ");
        check_out_num(check_count);
        check_out(" checks failed\n");
    }
    return check_failures != 0;
}

#endif
