/* memcmp over 38 MB: 400,000 comparisons of 1 to 64 bytes and 320 of 60 to 92 KiB, between
   equal copies at the same and at other alignments, and with one byte changed at a random
   place in about half of the comparisons, so that most calls run to their end or near it.

   memcmp is called through a volatile pointer, so that the compiler can neither fold nor inline
   a call: each library's own code does the work. The last line is the number of bytes that
   the calls were asked to compare and a hash of every result. */
#include <stdio.h>
#include <string.h>

#define AREA 98304L
#define SHORT_CALLS 400000L
#define LONG_CALLS 320L

static int (*volatile call_memcmp)(const void *, const void *, size_t) = memcmp;

static unsigned char a[AREA + 64], b[AREA + 64];
static unsigned long seed = 362436069UL, hash, total;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static void fold(unsigned long v) {
    hash = (hash * 31 + v) & 0xffffffffUL;
}

static unsigned long sign(int v) {
    return v < 0 ? 0 : v > 0 ? 2 : 1;
}

/* Compares n bytes of a at offset i with their copy in b, which lies shift bytes further on,
   after changing one of the copy's bytes about half of the time. */
static void compare(size_t i, size_t n, size_t shift) {
    unsigned char *q = b + i + shift, keep = 0;
    size_t at = next() % n;
    int changed = (int)(next() & 1);
    if (changed) {
        keep = q[at];
        q[at] = (unsigned char)(keep ^ (1u << (next() % 8)));
    }
    fold(sign(call_memcmp(a + i, q, n)));
    if (changed) q[at] = keep;
    total += n;
}

int main(void) {
    long i;
    size_t shift = 0, k;
    for (i = 0; i < AREA + 64; ++i) a[i] = (unsigned char)next();
    for (i = 0; i < SHORT_CALLS + LONG_CALLS; ++i) {
        int is_long = i % (SHORT_CALLS / LONG_CALLS + 1) == 0;
        size_t n = is_long ? AREA - 36864 + next() % 32768 : 1 + next() % 64;
        if (i % 50000 == 0) {
            /* a new copy at another distance */
            shift = next() % 32;
            for (k = 0; k + shift < AREA + 64; ++k) b[k + shift] = a[k];
        }
        compare(next() % (AREA + 32 - n), n, shift);
    }
    printf("%lu %lu\n", total, hash);
    return 0;
}
