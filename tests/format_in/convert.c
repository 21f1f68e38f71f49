/* strtod, atof, strtoul, strtol, atoi and atol: values, end positions and the base rules, as
   tables of cases. Floating results are compared bit for bit, as the hexadecimal text of the
   double's 64 bits. */
#include <stdlib.h>
#include <string.h>
#include "check.h"

static void hex_of(double d, char *out) {
    unsigned char b[8];
    int i;
    memcpy(b, &d, 8);
    for (i = 0; i < 8; ++i) {
        out[2 * i] = "0123456789abcdef"[b[7 - i] >> 4];
        out[2 * i + 1] = "0123456789abcdef"[b[7 - i] & 15];
    }
    out[16] = 0;
}

static int check_double(const char *what, double got, const char *want) {
    char text[17];
    hex_of(got, text);
    return CHECK_STR_CASE(what, text, want);
}

/* Texts and the bits of the expected double; end is the offset of the first character not
   used. */
static const struct {
    const char *text;
    const char *bits;
    int end;
} strtod_cases[] = {
    {"  -12.5e2x", "c093880000000000", 9},
    {"1e+2", "4059000000000000", 4},
    {"1e2", "4059000000000000", 3},
    {"1e-2", "3f847ae147ae147b", 4},
    /* an exponent letter, and its sign, that no digit follows are not part of the number */
    {"2.5E", "4004000000000000", 3},
    {"1.5e+", "3ff8000000000000", 3},
    {"1e-x", "3ff0000000000000", 1},
    {"1e", "3ff0000000000000", 1},
    {"7E-", "401c000000000000", 1},
    /* no number: the end is the start, past neither white space nor sign */
    {"  abc", "0000000000000000", 0},
    {".", "0000000000000000", 0},
    {"  -.e5", "0000000000000000", 0},
    {"-", "0000000000000000", 0},
    {"+", "0000000000000000", 0},
    {"  ", "0000000000000000", 0},
    {"", "0000000000000000", 0},
    {"-0", "8000000000000000", 2},
    {"+.5", "3fe0000000000000", 3},
    {"5.", "4014000000000000", 2},
    {"\t\n\v\f\r 7", "401c000000000000", 7},
    {"1e2.5", "4059000000000000", 3},
    {"0x10", "0000000000000000", 1},
    {"--1", "0000000000000000", 0},
    {"- 1", "0000000000000000", 0},
    {"e5", "0000000000000000", 0},
    {".e5", "0000000000000000", 0},
    {"inf", "0000000000000000", 0},
    {"\xb5"
     "1",
     "0000000000000000", 0},
    /* exact in the 64-bit significand, so rounded once: the nearest double */
    {"123456789012345678", "437b69b4ba630f35", 18},
    {"1234567890123456789", "43b12210f47de981", 19},
    {"9007199254740993", "4340000000000000", 16},
    {"0.1", "3fb999999999999a", 3},
    {"3.14159", "400921f9f01b866e", 7},
    {"123.456", "405edd2f1a9fbe77", 7},
    {"1e-5", "3ee4f8b588e368f1", 4},
    {"1e23", "44b52d02c7e14af6", 4},
    {"6.02214076e23", "44dfe185ca57c517", 13},
    {"000000000000000000000000001.5", "3ff8000000000000", 29},
    {"1.000000000000000000000000000", "3ff0000000000000", 29},
    /* the range of double */
    {"1.7976931348623157e308", "7fefffffffffffff", 22},
    {"2.2250738585072014e-308", "0010000000000000", 23},
    {"4.9406564584124654e-324", "0000000000000001", 23},
    {"2e308", "7ff0000000000000", 5},
    {"-1e400", "fff0000000000000", 6},
    {"1e-400", "0000000000000000", 6},
    /* the power becomes infinite and the loop stops; zero stays zero */
    {"1e99999999999999999999", "7ff0000000000000", 22},
    {"1e-99999", "0000000000000000", 8},
    {"0e5000", "0000000000000000", 6},
    {"-0.0e99999", "8000000000000000", 10},
};

static const struct {
    const char *text;
    int base;
    unsigned long value;
    int end;
} strtoul_cases[] = {
    {"0x1A", 0, 26, 4},
    {"017", 0, 15, 3},
    {"x1f", 0, 31, 3},
    {"08", 0, 8, 2},
    {"0", 0, 0, 1},
    {"0x", 0, 0, 2},
    {"0X1fx2", 0, 0x1f2, 6},
    {"1x2", 0, 1, 1},
    {"12ab", 0, 12, 2},
    {"1x2", 16, 18, 3},
    {"0X1f", 16, 31, 4},
    {"fF", 16, 255, 2},
    {"zz", 16, 35 * 16 + 35, 2},
    {"0x10", 8, 0, 1},
    {"19", 8, 17, 2},
    {"102", 2, 6, 3},
    {"Zz!", 36, 35 * 36 + 35, 2},
    {"-1", 10, 0, 0},
    {"+1", 10, 0, 0},
    {"  12ab", 10, 12, 4},
    /* no number: the end is the start */
    {" \t", 10, 0, 0},
    {"", 10, 0, 0},
    {"  x", 10, 0, 0},
    {" x", 16, 0, 0},
    {"xX!", 0, 0, 0},
    {"  -5", 10, 0, 0},
    {"4294967295", 10, 4294967295ul, 10},
    {"4294967296", 10, 0, 10},
    {"99999999999", 10, 1215752191ul, 11},
    {"ffffffff1", 16, 0xfffffff1ul, 9},
    {"9\xc9", 16, 9, 1},
};

static const struct {
    const char *text;
    int base;
    long value;
    int end;
} strtol_cases[] = {
    {"-0x10", 0, -16, 5},
    {"- 5", 10, -5, 3},
    {" +42", 10, 42, 4},
    {"4294967295", 10, -1, 10},
    {"2147483648", 10, -2147483647L - 1, 10},
    {"-2147483648", 10, -2147483647L - 1, 11},
    {"-4294967297", 10, -1, 11},
    /* no number: the end is the start */
    {"--5", 10, 0, 0},
    {"+-5", 10, 0, 0},
    {"  -", 10, 0, 0},
    {" - x", 16, 0, 0},
    {"-x1", 16, -1, 3},
    {"-z", 36, -35, 2},
};

/* Decimals longer than the extended format's chains can carry: head, then count copies of
   fill, then tail. Each gives the value of its digits, rounded to the nearest double. */
static const struct {
    const char *head;
    char fill;
    int count;
    const char *tail;
    const char *bits;
} long_cases[] = {
    {"1", '0', 5000, "e-4990", "4202a05f20000000"},
    {"0.", '0', 4999, "1e5000", "3ff0000000000000"},
    {"-1", '0', 5000, "e-5000", "bff0000000000000"},
    {"1", '0', 4990, ".5e-4900", "529f6b0f092959c7"},
    {"0.", '3', 5000, "x", "3fd5555555555555"},
    {"3", '3', 5001, "", "7ff0000000000000"},
    {"0.", '0', 5000, "e99999", "0000000000000000"},
    {"0.", '0', 4000, "25e4002", "4039000000000000"},
    /* the digits far past the 18th still tell a half from more than a half */
    {"9007199254740993", '0', 5000, "1e-5001", "4340000000000001"},
    {"9007199254740993", '0', 5000, "e-5000", "4340000000000000"},
};

static char long_text[5100];

int main(void) {
    unsigned i;
    char *end;
    for (i = 0; i < sizeof strtod_cases / sizeof strtod_cases[0]; ++i) {
        const char *s = strtod_cases[i].text;
        end = 0;
        check_double(s, strtod(s, &end), strtod_cases[i].bits);
        CHECK_INT_CASE(s, end - s, strtod_cases[i].end);
        check_double(s, atof(s), strtod_cases[i].bits);
        check_double(s, strtod(s, 0), strtod_cases[i].bits);
    }
    for (i = 0; i < sizeof strtoul_cases / sizeof strtoul_cases[0]; ++i) {
        const char *s = strtoul_cases[i].text;
        end = 0;
        CHECK_INT_CASE(s, strtoul(s, &end, strtoul_cases[i].base), strtoul_cases[i].value);
        CHECK_INT_CASE(s, end - s, strtoul_cases[i].end);
        CHECK_INT_CASE(s, strtoul(s, 0, strtoul_cases[i].base), strtoul_cases[i].value);
    }
    for (i = 0; i < sizeof strtol_cases / sizeof strtol_cases[0]; ++i) {
        const char *s = strtol_cases[i].text;
        end = 0;
        CHECK_INT_CASE(s, strtol(s, &end, strtol_cases[i].base), strtol_cases[i].value);
        CHECK_INT_CASE(s, end - s, strtol_cases[i].end);
    }
    CHECK_INT(atoi(" +42abc"), 42);
    CHECK_INT(atoi("-7"), -7);
    CHECK_INT(atoi("010"), 10);
    CHECK_INT(atoi("0x10"), 0);
    CHECK_INT(atol("4294967296"), 0);
    CHECK_INT(atol("-2147483649"), 2147483647L);

    for (i = 0; i < sizeof long_cases / sizeof long_cases[0]; ++i) {
        size_t head = strlen(long_cases[i].head);
        int n;
        strcpy(long_text, long_cases[i].head);
        memset(long_text + head, long_cases[i].fill, (size_t)long_cases[i].count);
        strcpy(long_text + head + long_cases[i].count, long_cases[i].tail);
        n = (int)strlen(long_text) - (long_cases[i].tail[0] == 'x');
        end = 0;
        check_double(long_cases[i].tail, strtod(long_text, &end), long_cases[i].bits);
        CHECK_INT_CASE(long_cases[i].tail, end - long_text, n);
    }
    return check_done();
}
