/* Sorting 10^6 ints with qsort, four times: random values, values with many repeats (1,000
   distinct keys), values already in order, and values in reverse order. The comparison
   function costs the same instructions on every call and counts its calls, so that what a
   library spends besides comparing (moving elements, partitioning, recursion) shows as the
   rest of the instructions. The last line gives the comparisons of each sort and a hash of the
   sorted arrays; the hash is the same for every library, the comparisons are each library's
   own. */
#include <stdio.h>
#include <stdlib.h>

#define N 1000000L

static int a[N];
static unsigned long comparisons;
static unsigned long seed = 2463534242UL;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed;
}

static int by_value(const void *p, const void *q) {
    int x = *(const int *)p, y = *(const int *)q;
    ++comparisons;
    return (x > y) - (x < y);
}

static unsigned long hash;

static unsigned long sort(void) {
    long i;
    comparisons = 0;
    qsort(a, N, sizeof *a, by_value);
    for (i = 0; i < N; ++i) {
        if (i && a[i - 1] > a[i]) {
            printf("not sorted at %ld\n", i);
            exit(1);
        }
        hash = (hash ^ (unsigned long)a[i]) * 16777619UL & 0xffffffffUL;
    }
    return comparisons;
}

int main(void) {
    unsigned long c[4];
    long i;
    for (i = 0; i < N; ++i) a[i] = (int)(next() ^ next() >> 16);
    c[0] = sort();
    for (i = 0; i < N; ++i) a[i] = (int)((next() >> 8) % 1000);
    c[1] = sort();
    for (i = 0; i < N; ++i) a[i] = (int)(i * 3);
    c[2] = sort();
    for (i = 0; i < N; ++i) a[i] = (int)(N - i);
    c[3] = sort();
    printf("comparisons random %lu repeats %lu sorted %lu reversed %lu hash %08lx\n", c[0], c[1],
           c[2], c[3], hash);
    return 0;
}
