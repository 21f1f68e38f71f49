/* strtod and atof over a fixed pool of texts: plain decimals of 1 to 17 digits, numbers in
   scientific notation with exponents mostly within +-30 and some up to +-300, some signed or
   after white space. The checksum printed at the end covers every bit of every result, so a
   library whose result differs in the last place for one text has a checksum of its own. No
   arguments; the texts come from a fixed pseudo-random sequence and are built here, not
   printed by the library. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define POOL 1024
#define ROUNDS 7500L

static char pool[POOL][40];

static unsigned int x = 12345u;

static unsigned int next(void) {
    x = x * 1103515245u + 12345u;
    return x >> 8;
}

static char *put_int(char *p, int v) {
    char digits[12];
    int n = 0;
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    while (n) *p++ = digits[--n];
    return p;
}

int main(void) {
    unsigned long sum = 0;
    long r;
    int i;
    for (i = 0; i < POOL; ++i) {
        char *p = pool[i];
        int digits = 1 + (int)(next() % 17), point, k;
        unsigned kind = next() % 10;
        if (next() % 8 == 0) *p++ = ' ';
        if (next() % 4 == 0) *p++ = '-';
        point = kind < 4 ? (int)(next() % (unsigned)(digits + 1)) : 1;
        for (k = 0; k < digits; ++k) {
            if (k == point && k) *p++ = '.';
            *p++ = (char)('0' + (k == 0 ? 1 + next() % 9 : next() % 10));
        }
        if (kind >= 4) {
            int e = kind < 8 ? (int)(next() % 61) - 30 : (int)(next() % 601) - 300;
            *p++ = next() & 1 ? 'e' : 'E';
            p = put_int(p, e);
        }
        *p = 0;
    }
    for (r = 0; r < ROUNDS; ++r) {
        for (i = 0; i < POOL; ++i) {
            char *end;
            double v = strtod(pool[i], &end);
            unsigned long w[2];
            if ((i & 15) == 0) v += atof(pool[i]);
            memcpy(w, &v, sizeof w);
            sum = sum * 31 + w[0] + w[1] * 7 + (unsigned long)(end - pool[i]);
        }
    }
    printf("checksum %lu\n", sum);
    return 0;
}
