/* A program for any size of heap arena, linked by size.py with each way of choosing it.
   "limit L": reports, on a fresh heap whose largest request is L, whether malloc refuses
   L + 1, serves the largest request that the region holds and refuses one byte more.
   "fill": allocates and fills 900,000,000 bytes in blocks of sizes from 1 byte to 4 MiB,
   checks every byte, frees them in an order that merges both ways, and checks that the
   region is whole again. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "xorshift.h"

#define TOTAL 900000000UL
#define MAXBLOCKS 200000

static unsigned char *blocks[MAXBLOCKS];
static unsigned long sizes[MAXBLOCKS];

/* The largest request that the region of a heap whose limit is L holds: the region starts 4
   bytes into the arena and is aligned to 8 at both ends; a block is the request plus a 40-byte
   header, in steps of 80. */
static unsigned long largest(unsigned long limit) {
    unsigned long region = (limit - 4) & ~7UL;
    return region / 80 * 80 - 40;
}

static int limit(unsigned long l) {
    void *p;
    int over = malloc(l + 1) == 0;
    int most = (p = malloc(largest(l))) != 0;
    free(p);
    printf("over %d most %d more %d\n", over, most, malloc(largest(l) + 1) == 0);
    return 0;
}

static unsigned char tag(unsigned long i) {
    return (unsigned char)(i * 7 + 1);
}

static int fill(void) {
    unsigned long total = 0, n = 0, i, k, bad = 0;
    while (total < TOTAL && n < MAXBLOCKS) {
        unsigned long size = 1 + xs_next() % (1UL << (xs_next() % 23));
        if (size > TOTAL - total) size = TOTAL - total;
        blocks[n] = (unsigned char *)malloc(size);
        if (!blocks[n]) {
            printf("malloc(%lu) failed after %lu bytes\n", size, total);
            return 1;
        }
        sizes[n] = size;
        memset(blocks[n], tag(n), size);
        total += size;
        ++n;
    }
    for (i = 0; i < n; ++i)
        for (k = 0; k < sizes[i]; ++k) bad += blocks[i][k] != tag(i);
    /* Every other block first, so that the rest merge with neighbours on both sides. */
    for (i = 0; i < n; i += 2) free(blocks[i]);
    for (i = 1; i < n; i += 2) free(blocks[i]);
    blocks[0] = (unsigned char *)malloc(TOTAL + TOTAL / 10);
    printf("filled %lu bytes in %lu blocks, %lu wrong, whole again %d\n", total, n, bad,
           blocks[0] != 0);
    return 0;
}

int main(int argc, char **argv) {
    if (argc > 2 && !strcmp(argv[1], "limit")) return limit(strtoul(argv[2], 0, 10));
    if (argc > 1 && !strcmp(argv[1], "fill")) return fill();
    return 2;
}
