/* What ISO C 1999 added to the conversions and the scanf family: strtoll, strtoull, strtoimax,
   strtoumax and atoll by ISO C's rules (a sign right before the digits, a 0x prefix only at
   the start and before a hexadecimal digit, digits below the base, saturation with ERANGE),
   strtof and strtold by strtod's, and vsscanf, vfscanf and vscanf. */
#include <errno.h>
#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "check.h"

typedef unsigned long long u64;

static int check_u64(const char *what, u64 got, u64 want) {
    char text[40];
    int i;
    ++check_count;
    if (got == want) return 1;
    check_where(__FILE__, __LINE__, what);
    for (i = 0; i < 16; ++i) {
        text[i] = "0123456789abcdef"[(got >> (60 - 4 * i)) & 15];
        text[20 + i] = "0123456789abcdef"[(want >> (60 - 4 * i)) & 15];
    }
    text[16] = 0;
    text[36] = 0;
    check_out(": got ");
    check_out(text);
    check_out(", expected ");
    check_out(text + 20);
    check_out("\n");
    return 0;
}

#define MAX 0x7fffffffffffffffull
#define MIN 0x8000000000000000ull
#define UMAX 0xffffffffffffffffull

/* signed: strtoll's value; unsigned: strtoull's; end: the offset of the end position; range: 1
   when strtoll sets ERANGE, 2 when strtoull does, 3 when both do. */
static const struct {
    const char *text;
    int base;
    u64 as_signed, as_unsigned;
    int end, range;
} integer_cases[] = {
    {"  -42x", 10, (u64)-42, (u64)-42, 5, 0},
    {"+17", 0, 17, 17, 3, 0},
    {"0x1Fg", 0, 31, 31, 4, 0},
    {"0X1f", 16, 31, 31, 4, 0},
    {"017", 0, 15, 15, 3, 0},
    {"08", 0, 0, 0, 1, 0},
    {"19", 8, 1, 1, 1, 0},
    {"0x", 0, 0, 0, 1, 0},
    {"0xg", 16, 0, 0, 1, 0},
    {"1x2", 16, 1, 1, 1, 0},
    {"zZ", 36, 35 * 36 + 35, 35 * 36 + 35, 2, 0},
    {"102", 2, 2, 2, 2, 0},
    {"9223372036854775807", 10, MAX, MAX, 19, 0},
    {"9223372036854775808", 10, MAX, MIN, 19, 1},
    {"-9223372036854775808", 10, MIN, MIN, 20, 0},
    {"-9223372036854775809", 10, MIN, MIN - 1, 20, 1},
    {"18446744073709551615", 10, MAX, UMAX, 20, 1},
    {"18446744073709551616", 10, MAX, UMAX, 20, 3},
    {"-18446744073709551616", 10, MIN, UMAX, 21, 3},
    {"-1", 10, (u64)-1, UMAX, 2, 0},
    {"0xffffffffffffffffff", 0, MAX, UMAX, 20, 3},
    {"99999999999999999999999999999x", 10, MAX, UMAX, 29, 3},
    {"-0", 10, 0, 0, 2, 0},
    /* no number: 0 and the start */
    {"", 10, 0, 0, 0, 0},
    {"  ", 10, 0, 0, 0, 0},
    {" -", 10, 0, 0, 0, 0},
    {"- 5", 10, 0, 0, 0, 0},
    {"--5", 10, 0, 0, 0, 0},
    {"x1f", 0, 0, 0, 0, 0},
    {"g", 16, 0, 0, 0, 0},
    {"\xb5", 36, 0, 0, 0, 0},
    {"12", 1, 0, 0, 0, 0},
    {"12", 37, 0, 0, 0, 0},
    {"12", -2, 0, 0, 0, 0},
};

/* Float results as bits; long double results compared with the constant. */
static const struct {
    const char *text;
    unsigned bits;
    int end;
} float_cases[] = {
    {"0.1", 0x3dcccccd, 3},
    {"  -2.5e1x", 0xc1c80000, 8},
    {"3.4028235e38", 0x7f7fffff, 12},
    {"3.5e38", 0x7f800000, 6},
    {"1e-46", 0x00000000, 5},
    {"1.4e-45", 0x00000001, 7},
    /* above the half between 1 and the next float by less than a double can hold: rounded once
       from the extended value it goes up; through a double it would tie to 1 */
    {"1.000000059604644776390625", 0x3f800001, 26},
    {"1e", 0x3f800000, 1},
    {"-.e5", 0, 0},
};

static int call_vsscanf(const char *text, const char *format, ...) {
    va_list ap;
    int n;
    va_start(ap, format);
    n = vsscanf(text, format, ap);
    va_end(ap);
    return n;
}

static int call_vfscanf(FILE *f, const char *format, ...) {
    va_list ap;
    int n;
    va_start(ap, format);
    n = vfscanf(f, format, ap);
    va_end(ap);
    return n;
}

static int call_vscanf(const char *format, ...) {
    va_list ap;
    int n;
    va_start(ap, format);
    n = vscanf(format, ap);
    va_end(ap);
    return n;
}

int main(void) {
    unsigned i;
    char *end;
    for (i = 0; i < sizeof integer_cases / sizeof integer_cases[0]; ++i) {
        const char *s = integer_cases[i].text;
        int base = integer_cases[i].base;
        errno = 0;
        end = 0;
        check_u64(s, (u64)strtoll(s, &end, base), integer_cases[i].as_signed);
        CHECK_INT_CASE(s, end - s, integer_cases[i].end);
        CHECK_INT_CASE(s, errno, integer_cases[i].range & 1 ? ERANGE : 0);
        errno = 0;
        end = 0;
        check_u64(s, strtoull(s, &end, base), integer_cases[i].as_unsigned);
        CHECK_INT_CASE(s, end - s, integer_cases[i].end);
        CHECK_INT_CASE(s, errno, integer_cases[i].range & 2 ? ERANGE : 0);
        errno = 0;
        check_u64(s, (u64)strtoimax(s, 0, base), integer_cases[i].as_signed);
        check_u64(s, (u64)strtoumax(s, 0, base), integer_cases[i].as_unsigned);
        CHECK_INT_CASE(s, errno, integer_cases[i].range ? ERANGE : 0);
        if (base == 10) {
            errno = 0;
            check_u64(s, (u64)atoll(s), integer_cases[i].as_signed);
            CHECK_INT_CASE(s, errno, integer_cases[i].range & 1 ? ERANGE : 0);
        }
    }
    /* ERANGE is only ever set, never cleared */
    errno = 5;
    CHECK_INT(strtoll("7", 0, 10), 7);
    CHECK_INT(errno, 5);

    for (i = 0; i < sizeof float_cases / sizeof float_cases[0]; ++i) {
        const char *s = float_cases[i].text;
        float v;
        unsigned bits;
        end = 0;
        v = strtof(s, &end);
        memcpy(&bits, &v, 4);
        CHECK_INT_CASE(s, bits, float_cases[i].bits);
        CHECK_INT_CASE(s, end - s, float_cases[i].end);
    }
    {
        /* the power of ten is rounded on the way: within a few units of the extended format */
        static const long double tenth = 0.1L, big = 1e4000L, tiny = 1.5e-4940L;
        static const double tenth_d = 0.1;
        long double r;
        end = 0;
        CHECK(strtold("0.1", &end) == tenth);
        CHECK((double)strtold("0.1", 0) == tenth_d);
        CHECK_INT(end[0], 0);
        r = strtold("1e4000", 0) / big;
        CHECK(r > 1 - 1e-17L && r < 1 + 1e-17L);
        CHECK(strtold("-1e5000", 0) == -__builtin_huge_vall());
        /* a subnormal of the extended format, below 10 to the -4932nd */
        r = strtold("1.5e-4940", 0) / tiny;
        CHECK(r > 1 - 1e-10L && r < 1 + 1e-10L);
        CHECK(strtold("1e-4960", 0) == 0);
        CHECK(strtold("  .", &end) == 0);
        CHECK_INT(end[0], ' ');
    }

    /* the va_list forms: the same engine as the variadic ones */
    {
        int a = 0, n = 0;
        long long b = 0;
        char word[8];
        FILE *f;
        CHECK_INT(call_vsscanf("12 -34 word", "%d%lld %7s%n", &a, &b, word, &n), 3);
        CHECK_INT(a, 12);
        check_u64("vsscanf %lld", (u64)b, (u64)-34);
        CHECK_STR(word, "word");
        CHECK_INT(n, 11);
        CHECK_INT(call_vsscanf("", "%d", &a), 0);
        f = fopen("input", "wb");
        if (CHECK(f != 0)) {
            fputs("5,6 7", f);
            fclose(f);
        }
        f = fopen("input", "rb");
        if (CHECK(f != 0)) {
            CHECK_INT(call_vfscanf(f, "%d,%d", &a, &n), 2);
            CHECK_INT(a, 5);
            CHECK_INT(n, 6);
            CHECK_INT(fgetc(f), ' ');
            fclose(f);
        }
        if (CHECK(freopen("input", "r", stdin) != 0)) {
            CHECK_INT(call_vscanf("%d%*c%d%n", &a, &n, &n), 3);
            CHECK_INT(a, 5);
            CHECK_INT(n, 3);
            CHECK_INT(getchar(), ' ');
        }
    }
    return check_done();
}
