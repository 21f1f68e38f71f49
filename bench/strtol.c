/* strtol, strtoul and atoi over a fixed pool of texts: decimal numbers of 1 to 10 digits, some
   signed or after white space, hexadecimal ones in base 16 (some with 0x) and prefixed ones in
   base 0. Every value fits its type, so every library gives the same results and the checksum
   printed at the end is the same for each of them. No arguments; the texts come from a fixed
   pseudo-random sequence and are built here, not printed by the library. */
#include <stdio.h>
#include <stdlib.h>

#define POOL 512
#define ROUNDS 30000L

static char pool[POOL][24];
static int bases[POOL];
static int signed_text[POOL];

static unsigned int x = 12345u;

static unsigned int next(void) {
    x = x * 1103515245u + 12345u;
    return x >> 8;
}

/* Writes v in base b (at most 9 digits for base 10, so that it fits a long). */
static char *put(char *p, unsigned long v, unsigned b, int upper) {
    char digits[16];
    int n = 0;
    do {
        unsigned d = (unsigned)(v % b);
        digits[n++] = (char)(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
        v /= b;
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
        unsigned kind = next() % 8;
        unsigned long v = next() >> (next() % 24);
        if (kind < 4) {
            if (next() % 4 == 0) *p++ = ' ';
            if (kind == 1) *p++ = '-';
            if (kind == 2) *p++ = '+';
            signed_text[i] = kind == 1 || kind == 2;
            p = put(p, v % 1000000000u, 10, 0);
            bases[i] = 10;
        } else if (kind < 6) {
            if (kind == 5) {
                *p++ = '0';
                *p++ = 'x';
            }
            p = put(p, v, 16, next() & 1);
            bases[i] = 16;
        } else {
            *p++ = '0';
            if (kind == 7) *p++ = 'X';
            p = put(p, v, kind == 7 ? 16 : 8, 1);
            bases[i] = 0;
        }
        *p++ = next() & 1 ? ',' : ' ';
        *p = 0;
    }
    for (r = 0; r < ROUNDS; ++r) {
        for (i = 0; i < POOL; ++i) {
            char *end;
            long v = strtol(pool[i], &end, bases[i]);
            sum = sum * 31 + (unsigned long)v + (unsigned long)(end - pool[i]);
            /* strtoul takes no sign in velt, so it gets only the unsigned texts */
            if ((i & 7) == 0 && !signed_text[i]) {
                unsigned long u = strtoul(pool[i], &end, bases[i]);
                sum = sum * 31 + u + (unsigned long)(end - pool[i]);
            }
            if ((i & 7) == 1 && bases[i] == 10) sum = sum * 31 + (unsigned long)atoi(pool[i]);
        }
    }
    printf("checksum %lu\n", sum);
    return 0;
}
