/* printf with one line a call, as a program that reports as it goes: 400,000 lines of
   integers and strings to standard output.
   bench/run design: stdout is line buffered, so that each line is one kernel write

   The checksum line holds the characters printf reported. */
#include <stdio.h>

static const char *const names[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};

int main(void) {
    unsigned long total = 0;
    long i;
    for (i = 0; i < 400000; ++i) {
        int n = printf("%ld %s %x %5d\n", i, names[i % 6], (unsigned)(i * 2654435761u), (int)(i % 99999));
        if (n < 0) return 1;
        total += (unsigned long)n;
    }
    printf("%lu characters\n", total);
    return 0;
}
