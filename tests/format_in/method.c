/* The floating readers against plain models of their methods, over many generated texts. The
   library takes shortcuts (digits gathered as integers, power tables built by the compiler)
   that must give exactly the bits of the plain x87 computation; the models here do every step
   in long double at run time, as the processor does it.

   strtod: integer part and fraction by v = v * 10 + d, the fraction's scale and the exponent's
   power by repeated multiplication by 10 that stops at infinity. The scanner: deferred zeros,
   then the power of ten by repeated squaring. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"

typedef long double extended;

static int digit(int c) {
    return c >= '0' && c <= '9';
}

static double model_strtod(const char *s) {
    extended sign = 1, i = 0, value, huge = __builtin_huge_vall();
    volatile double out;
    while (*s == ' ') ++s;
    if (*s == '-') {
        sign = -1;
        ++s;
    } else if (*s == '+') {
        ++s;
    }
    while (digit(*s)) i = i * 10 + (*s++ - '0');
    value = sign * i;
    if (*s == '.') {
        extended f = 0, scale = 1;
        ++s;
        while (digit(*s)) {
            f = f * 10 + (*s++ - '0');
            scale *= 10;
        }
        value += sign * (f / scale);
    }
    if (*s == 'e' || *s == 'E') {
        extended n = 0, p = 1;
        int down = 0;
        ++s;
        if (*s == '-' || *s == '+') down = *s++ == '-';
        while (digit(*s)) n = n * 10 + (*s++ - '0');
        while (n > 0 && p != huge) {
            p *= 10;
            n -= 1;
        }
        if (value != 0) value = down ? value / p : value * p;
    }
    out = (double)value;
    return out;
}

/* The scanner's reader on a text that holds one well-formed number and nothing else. */
static extended model_scan(const char *s) {
    extended value = 0, factor = 10;
    int negative = 0, point = 0, letter = 0, exp_negative = 0, fraction = 0, exponent = 0;
    int deferred = 0, scale;
    unsigned m;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    for (; *s; ++s) {
        if (*s == '.') {
            point = 1;
        } else if (*s == 'e' || *s == 'E') {
            letter = 1;
        } else if (*s == '-' || *s == '+') {
            exp_negative = *s == '-';
        } else if (letter) {
            exponent = exponent * 10 + (*s - '0');
        } else {
            if (point) ++fraction;
            if (*s == '0' && value != 0) {
                ++deferred;
                continue;
            }
            for (; deferred; --deferred) value *= 10;
            value = value * 10 + (*s - '0');
        }
    }
    scale = (exp_negative ? -exponent : exponent) + deferred - fraction;
    m = scale < 0 ? 0u - (unsigned)scale : (unsigned)scale;
    if (scale != 0 && value != 0) {
        for (; m; m >>= 1, factor *= factor) {
            if (m & 1) value = scale < 0 ? value / factor : value * factor;
        }
    }
    return negative ? -value : value;
}

static unsigned int x = 2024u;
static char long_text[4940];

static unsigned next(unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
}

/* A number of 1 to 30 digits with leading and trailing zeros now and then, a point anywhere or
   none, and an exponent of up to 400 or, rarely, up to 5400. */
static void generate(char *p) {
    unsigned digits = 1 + next(30), point = next(digits + 2), k;
    if (next(4) == 0) *p++ = '-';
    if (next(8) == 0)
        for (k = next(12); k; --k) *p++ = '0';
    for (k = 0; k < digits; ++k) {
        if (k == point) *p++ = '.';
        *p++ = (char)('0' + (next(5) == 0 ? 0 : next(10)));
    }
    if (next(6) == 0)
        for (k = next(25); k; --k) *p++ = '0';
    if (next(3)) {
        unsigned e = next(10) ? next(401) : next(5401);
        *p++ = 'e';
        if (next(2)) *p++ = next(2) ? '-' : '+';
        p += sprintf(p, "%u", e);
    }
    *p = 0;
}

static void put_hex(const void *p, int n) {
    const unsigned char *b = (const unsigned char *)p;
    char hex[3];
    hex[2] = 0;
    while (n--) {
        hex[0] = "0123456789abcdef"[b[n] >> 4];
        hex[1] = "0123456789abcdef"[b[n] & 15];
        check_out(hex);
    }
}

/* Compares n bytes of a result with the model's, printing both as hexadecimal on a mismatch. */
static int same(const void *got, const void *want, int n, const char *what, const char *text) {
    ++check_count;
    if (memcmp(got, want, (size_t)n) == 0) return 1;
    check_where(__FILE__, __LINE__, what);
    check_out(" of ");
    check_out(text);
    check_out(": got ");
    put_hex(got, n);
    check_out(", expected ");
    put_hex(want, n);
    check_out("\n");
    return 0;
}

/* A text that ends where the page before guard[PAGE] ends, that page being untouchable. */
#define PAGE 4096
static char guard[2 * PAGE] __attribute__((aligned(PAGE)));

/* Digits that stop at every place of a word, before the bytes next to the digits and those
   whose low bits are a digit's, and end against a page that may not be touched: strtod must
   stop at the first byte that is not a digit, with the model's value, and never read past the
   page that holds the text (a read beyond it faults). */
static void test_stops(void) {
    static const unsigned char stops[] = {0,    '/',  ':',  ' ',  ',',  0x10, 0x3f,
                                          0x80, 0xaf, 0xb0, 0xb5, 0xb9, 0xba, 0xff};
    static const char digits[] = "90817263544536271809";
    char text[40];
    unsigned n, point, stop, slack;
    for (n = 1; n <= 20; ++n)
        for (point = 0; point <= n; point += n < 3 ? 1 : n / 3)
            for (stop = 0; stop < sizeof stops; ++stop)
                for (slack = 0; slack < 11; ++slack) {
                    /* the number, its stop byte, then slack bytes and the NUL */
                    unsigned len = n + (point < n && point > 0), size = len + 2 + slack, k;
                    char *s = guard + PAGE - size, *end;
                    double d, want;
                    for (k = 0; k < n; ++k) {
                        if (k == point && k) *s++ = '.';
                        *s++ = digits[k];
                    }
                    s = guard + PAGE - size;
                    s[len] = (char)stops[stop];
                    memset(s + len + 1, 'x', slack);
                    s[size - 1] = 0;
                    memcpy(text, s, len);
                    text[len] = 0;
                    d = strtod(s, &end);
                    want = model_strtod(text);
                    same(&d, &want, 8, "strtod before a stop", text);
                    CHECK_INT_CASE(text, end - s, len);
                }
}

int main(void) {
    static char text[128];
    long i, failed = 0;
    for (i = 0; i < 200000 && failed < 10; ++i) {
        double d, got_l = 0;
        volatile double want;
        float got_f = 0;
        volatile float want_f;
        extended v;
        generate(text);
        d = strtod(text, 0);
        want = model_strtod(text);
        failed += !same(&d, (const void *)&want, 8, "strtod", text);
        v = model_scan(text);
        want = (double)v;
        want_f = (float)v;
        CHECK_INT_CASE(text, sscanf(text, "%lf", &got_l), 1);
        CHECK_INT_CASE(text, sscanf(text, "%f", &got_f), 1);
        failed += !same(&got_l, (const void *)&want, 8, "sscanf %lf", text);
        failed += !same(&got_f, (const void *)&want_f, 4, "sscanf %f", text);
    }
    /* every power that the strtod table covers, and the steps between its entries */
    for (i = 0; i <= 420; ++i) {
        double d, want;
        sprintf(text, "1.2345678901234567891e%ld", i);
        d = strtod(text, 0);
        want = model_strtod(text);
        same(&d, &want, 8, "strtod", text);
        sprintf(text, "9.87654321e-%ld", i);
        d = strtod(text, 0);
        want = model_strtod(text);
        same(&d, &want, 8, "strtod", text);
    }
    /* the powers 10 ** 0 to 10 ** 4931, through an integer part of n + 1 digits that e-n
       scales back into the range of double: 4932 digits are the most whose chain always stays
       finite (convert.c has the longer ones) */
    for (i = 0; i < 4932; ++i) {
        double d, want;
        long k;
        long_text[0] = (char)('1' + next(9));
        for (k = 1; k <= i; ++k) long_text[k] = (char)('0' + next(10));
        sprintf(long_text + i + 1, "e-%ld", i);
        d = strtod(long_text, 0);
        want = model_strtod(long_text);
        sprintf(text, "%ld digits, e-%ld", i + 1, i);
        same(&d, &want, 8, "strtod", text);
    }
    /* A fraction of 4932 digits, the longest whose scale 10 ** 4932 is still finite, is read
       in full. These digits (a fixture found by search) round differently without the last. */
    x = 1372246111u;
    long_text[0] = '0';
    long_text[1] = '.';
    for (i = 0; i < 4932; ++i) long_text[2 + i] = (char)('0' + next(10));
    long_text[2 + 4932] = 0;
    if (long_text[2] == '0') long_text[2] = '1';
    {
        double d = strtod(long_text, 0), want = model_strtod(long_text);
        same(&d, &want, 8, "strtod", "a fraction of 4932 digits");
    }
    CHECK_INT(_sys_mprotect(guard + PAGE, PAGE, 0), 0);
    test_stops();
    return check_done();
}
