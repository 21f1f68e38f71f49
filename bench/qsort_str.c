/* Sorting 2 x 10^5 strings with qsort in the two ways programs keep them: an array of
   pointers, and an array of fixed records of 24 bytes each, where the library moves the
   whole record. Four rounds of fresh words, 3 to 20 lower-case letters long, some sharing a
   prefix. The comparison is the workload's own byte loop, not the library's strcmp, so that
   only the sorting differs. The last line gives, for each kind, the comparisons, the
   characters they stepped over, the comparisons decided at the first character and those of
   equal words, then a hash of the sorted words; the hash is the same for every library, the counts are each library's own. */
#include <stdio.h>
#include <stdlib.h>

#define N 200000L
#define ROUNDS 4
#define WIDTH 24

static char words[N][WIDTH];
static char *ptrs[N];
static unsigned long comparisons, hash;
static unsigned long seed = 88172645UL;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

/* Where the two words first differ, or where both end. */
static const unsigned char *common(const unsigned char *p, const unsigned char *q) {
    while (*p == *q && *p) ++p, ++q;
    return p;
}

static int order(const unsigned char *p, const unsigned char *q) {
    const unsigned char *end = common(p, q);
    return *end - q[end - p];
}

/* The comparison handed to qsort. Its instructions are a fixed sum of four counts, whatever
   pairs a library compares: its calls, the characters it steps over, the calls that stop at
   the first character and those that find two equal words (each of which leaves its loop by
   a path of its own). */
static unsigned long steps, at_first, equal;
static int counted(const unsigned char *p, const unsigned char *q) {
    const unsigned char *end = common(p, q);
    int d = *end - q[end - p];
    ++comparisons;
    steps += (unsigned long)(end - p);
    at_first += end == p;
    equal += d == 0;
    return d;
}

static int by_pointer(const void *p, const void *q) {
    return counted(*(const unsigned char *const *)p, *(const unsigned char *const *)q);
}

static int by_record(const void *p, const void *q) {
    return counted((const unsigned char *)p, (const unsigned char *)q);
}

static void fold(const char *s, const char *before) {
    if (before && order((const unsigned char *)before, (const unsigned char *)s) > 0) {
        printf("not sorted at %s\n", s);
        exit(1);
    }
    for (; *s; ++s) hash = (hash ^ (unsigned char)*s) * 16777619UL & 0xffffffffUL;
    hash = (hash ^ 10) * 16777619UL & 0xffffffffUL;
}

static void count(unsigned long *sum, int sign) {
    sum[0] += (unsigned long)sign * comparisons;
    sum[1] += (unsigned long)sign * steps;
    sum[2] += (unsigned long)sign * at_first;
    sum[3] += (unsigned long)sign * equal;
}

int main(void) {
    unsigned long ptr[4] = {0, 0, 0, 0}, rec[4] = {0, 0, 0, 0};
    long i, r;
    for (r = 0; r < ROUNDS; ++r) {
        for (i = 0; i < N; ++i) {
            long len = 3 + (long)(next() % 18), k = 0;
            /* A quarter of the words continue one of a few common stems. */
            if (next() % 4 == 0) {
                unsigned long stem = next() % 8;
                for (; k < 5; ++k) words[i][k] = (char)('a' + (stem * 7 + (unsigned long)k) % 26);
            }
            for (; k < len; ++k) words[i][k] = (char)('a' + next() % 26);
            words[i][len] = 0;
            ptrs[i] = words[i];
        }
        count(ptr, -1);
        qsort(ptrs, N, sizeof *ptrs, by_pointer);
        count(ptr, 1);
        for (i = 0; i < N; ++i) fold(ptrs[i], i ? ptrs[i - 1] : 0);
        count(rec, -1);
        qsort(words, N, sizeof *words, by_record);
        count(rec, 1);
        for (i = 0; i < N; ++i) fold(words[i], i ? words[i - 1] : 0);
    }
    printf("pointers %lu %lu %lu %lu records %lu %lu %lu %lu hash %08lx\n", ptr[0], ptr[1], ptr[2],
           ptr[3], rec[0], rec[1], rec[2], rec[3], hash);
    return 0;
}
