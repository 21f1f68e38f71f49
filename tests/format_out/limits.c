/* The printf family at the ends of its range: widths and precisions far beyond the formatter's
   76-byte work areas, given by digits or by "*", negative and wrapping past 2^31, on integers,
   characters, strings and floating values, and formats that end inside a directive. sprintf
   writes once with its NUL as the last byte before a page that may not be touched and once
   right after such a page; fprintf writes through a caller's buffer of 16 bytes. Every text must
   be the one that the rules give, put together here from its pieces. */
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "streams/files.h"

#define PAGE 4096
#define ROOM (64 * PAGE)

static char area[ROOM + 3 * PAGE] __attribute__((aligned(PAGE)));
static char want[ROOM];
static char all[16 * ROOM], got[16 * ROOM];
static long all_n;
static char stream_area[16 + 8];

/* A piece of the expected text: s, repeat times. */
struct piece {
    const char *s;
    long repeat;
};

struct limit_case {
    const char *format;
    char kind; /* 'i': one int; 'w': two; 's': a string; 'S': two ints and a string;
                  'd': a double; 'D': an int and a double */
    long a, b;
    const char *s;
    double d;
    struct piece p[4];
};

#define ONE(s)                                                                                     \
    { s, 1 }
#define MANY(s, n)                                                                                 \
    { s, n }
#define END                                                                                        \
    { 0, 0 }

static const struct limit_case cases[] = {
    {"%.100d", 'i', 5, 0, 0, 0, {MANY("0", 99), ONE("5"), END}},
    {"%.100000d", 'i', -5, 0, 0, 0, {ONE("-"), MANY("0", 99999), ONE("5"), END}},
    {"%100000d", 'i', 7, 0, 0, 0, {MANY(" ", 99999), ONE("7"), END}},
    {"%-100000d|", 'i', 7, 0, 0, 0, {ONE("7"), MANY(" ", 99999), ONE("|"), END}},
    {"%0100000d", 'i', -7, 0, 0, 0, {ONE("-"), MANY("0", 99998), ONE("7"), END}},
    {"%#0100x", 'i', 255, 0, 0, 0, {ONE("0x"), MANY("0", 98), ONE("ff"), END}},
    {"%+.200u", 'i', 3, 0, 0, 0, {ONE("+"), MANY("0", 199), ONE("3"), END}},
    {"% 300.299o", 'i', 8, 0, 0, 0, {ONE(" "), MANY("0", 297), ONE("10"), END}},
    {"%.80p", 'i', 255, 0, 0, 0, {ONE("000000FF"), END}},
    {"%*d", 'w', INT_MIN, 5, 0, 0, {ONE("5"), END}},
    {"%*d|", 'w', -100000, 5, 0, 0, {ONE("5"), MANY(" ", 99999), ONE("|"), END}},
    {"%.*d", 'w', INT_MIN, 5, 0, 0, {ONE("5"), END}},
    {"%.*d", 'w', 100000, 0, 0, 0, {MANY("0", 100000), END}},
    {"%.*x", 'w', -1, 0, 0, 0, {ONE("0"), END}},
    {"%4294967297d", 'i', 5, 0, 0, 0, {ONE("5"), END}},
    {"%4294967306d", 'i', 5, 0, 0, 0, {MANY(" ", 9), ONE("5"), END}},
    {"%.4294967297d", 'i', 5, 0, 0, 0, {ONE("5"), END}},
    {"%2147483648d", 'i', 5, 0, 0, 0, {ONE("5"), END}},
    {"%3000000000d", 'i', 5, 0, 0, 0, {ONE("5"), END}}, /* wraps to -1294967296 */
    {"%.3000000000d|%.4294967295x", 'i', 5, 0, 0, 0, {ONE("5|5"), END}},
    {"%hd|%hu|%hx", 'i', 0x12345, 0, 0, 0, {ONE("9029|9029|2345"), END}},
    {"%*.*s", 'S', 100000, 3, "abcdef", 0, {MANY(" ", 99997), ONE("abc"), END}},
    {"%.100000s", 's', 0, 0, "abc", 0, {ONE("abc"), END}},
    {"%-100000s|", 's', 0, 0, "ab", 0, {ONE("ab"), MANY(" ", 99998), ONE("|"), END}},
    {"%100000.2s", 's', 0, 0, 0, 0, {MANY(" ", 99998), ONE("(n"), END}},
    {"%100000c|", 'i', 'x', 0, 0, 0, {ONE("x|"), END}},
    {"%100000%|", 'i', 0, 0, 0, 0, {ONE("%|"), END}},
    {"%.1000f", 'd', 0, 0, 0, 0.5, {ONE("0.5"), MANY("0", 999), END}},
    {"%100000.2f", 'd', 0, 0, 0, -2.5, {MANY(" ", 99995), ONE("-2.50"), END}},
    {"%.5000e", 'd', 0, 0, 0, 1.0, {ONE("1."), MANY("0", 5000), ONE("E+00"), END}},
    {"%-100000f|", 'd', 0, 0, 0, 1.0, {MANY(" ", 99992), ONE("1.000000|"), END}},
    {"%.*f", 'D', 100000, 0, 0, 0.25, {ONE("0.25"), MANY("0", 99998), END}},
    {"%.*e", 'D', INT_MIN, 0, 0, 2.5, {ONE("2.500000E+00"), END}},
    {"%.3000g",
     'd',
     0,
     0,
     0,
     0.1,
     {ONE("0.1000000000000000055511151231257827021181583404541015625"), END}},
    /* formats that end inside a directive */
    {"abc%", 'i', 0, 0, 0, 0, {ONE("abc"), END}},
    {"abc%-5", 'i', 0, 0, 0, 0, {ONE("abc"), END}},
    {"abc%+#0 .", 'i', 0, 0, 0, 0, {ONE("abc"), END}},
    {"abc%.*", 'i', 3, 0, 0, 0, {ONE("abc"), END}},
    {"abc%*", 'i', 3, 0, 0, 0, {ONE("abc"), END}},
    {"%5.3l", 'i', 0, 0, 0, 0, {END}},
    {"x%h", 'i', 0, 0, 0, 0, {ONE("x"), END}},
};
#define CASES (sizeof cases / sizeof cases[0])

/* The expected text of case c in want; returns its length. */
static long expected(const struct limit_case *c) {
    long n = 0;
    int i;
    for (i = 0; i < 4 && c->p[i].s; ++i) {
        long r;
        size_t k = strlen(c->p[i].s);
        for (r = 0; r < c->p[i].repeat; ++r, n += (long)k) memcpy(want + n, c->p[i].s, k);
    }
    return n;
}

static int run(const struct limit_case *c, char *out, FILE *f) {
    int a = (int)c->a, b = (int)c->b;
    switch (c->kind) {
    case 'w':
        return out ? sprintf(out, c->format, a, b) : fprintf(f, c->format, a, b);
    case 's':
        return out ? sprintf(out, c->format, c->s) : fprintf(f, c->format, c->s);
    case 'S':
        return out ? sprintf(out, c->format, a, b, c->s) : fprintf(f, c->format, a, b, c->s);
    case 'd':
        return out ? sprintf(out, c->format, c->d) : fprintf(f, c->format, c->d);
    case 'D':
        return out ? sprintf(out, c->format, a, c->d) : fprintf(f, c->format, a, c->d);
    default:
        return out ? sprintf(out, c->format, a, a, a) : fprintf(f, c->format, a, a, a);
    }
}

int main(void) {
    char *high_end = area + PAGE + ROOM, *low = high_end + PAGE;
    FILE *f = fopen("streamed", "wb");
    unsigned i;
    long n;
    /* pages: [0] guard, [1 .. ROOM] room, guard, then one page starting right after it */
    if (_sys_mprotect(area, PAGE, 0) || _sys_mprotect(high_end, PAGE, 0)) return 2;
    CHECK_INT(setvbuf(f, stream_area, _IOFBF, sizeof stream_area), 0);
    for (i = 0; i < CASES; ++i) {
        const struct limit_case *c = &cases[i];
        char *high;
        long len = expected(c);
        if (len >= ROOM) return 3;
        high = high_end - len - 1;
        CHECK_INT_CASE(c->format, run(c, high, 0), len);
        CHECK_INT_CASE(c->format, memcmp(high, want, (size_t)len) == 0 && high[len] == 0, 1);
        if (len < PAGE) {
            CHECK_INT_CASE(c->format, run(c, low, 0), len);
            CHECK_INT_CASE(c->format, memcmp(low, want, (size_t)len) == 0 && low[len] == 0, 1);
        }
        CHECK_INT_CASE(c->format, run(c, 0, f), len);
        memcpy(all + all_n, want, (size_t)len);
        all_n += len;
    }
    CHECK_INT(fclose(f), 0);
    n = file_bytes("streamed", got, sizeof got);
    CHECK_INT(n, all_n);
    CHECK_INT(memcmp(got, all, (size_t)all_n), 0);
    return check_done();
}
