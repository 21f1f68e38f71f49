// The failure path of assert: one line on stderr, then abort.
#include <assert.h>
#include <stdio.h>
#include <stdlib.h>

void _rt_assert_fail(const char *expr, const char *file, int line) {
    char digits[12];
    char *p = digits + sizeof digits;
    unsigned n = static_cast<unsigned>(line);
    *--p = 0;
    do *--p = static_cast<char>('0' + n % 10);
    while (n /= 10);
    fputs("Assertion failed: ", stderr);
    fputs(expr, stderr);
    fputs(", file ", stderr);
    fputs(file, stderr);
    fputs(", line ", stderr);
    fputs(p, stderr);
    fputs("\n", stderr);
    abort();
}
