/* The printf family on integers and strings: a fixed mix of %d, %u and %x with widths and
   flags, and %s, %-10s and %.3s, formatted into a buffer with sprintf and to stdout with printf.
   Every result is one that all C libraries agree on, so the checksum printed at the end is the
   same for each of them. No arguments; the values come from a fixed pseudo-random sequence. */
#include <stdio.h>

#define ROUNDS 400000L

static const char *const words[8] = {
    "alpha", "be", "gamma-delta", "", "epsilon", "z", "omicron-pi-rho", "sigma",
};

int main(void) {
    static char buf[256];
    unsigned long sum = 0;
    unsigned int x = 12345u;
    long i;
    for (i = 0; i < ROUNDS; ++i) {
        int v, n;
        x = x * 1103515245u + 12345u;
        v = (int)x >> (x & 15);

        n = sprintf(buf, "%d %u %x", v, x >> 3, x);
        sum = sum * 31 + (unsigned long)n + (unsigned char)buf[n - 1];
        n = sprintf(buf, "[%8d|%-6u|%08x|%#x|%+d|%5X]", v >> 8, x & 0xffff, x >> 4, (x >> 16) | 1,
                    v % 1000, x >> 20);
        sum = sum * 31 + (unsigned long)n + (unsigned char)buf[n / 2];
        n = sprintf(buf, "%s=%d, %s:%u", words[x & 7], v, words[(x >> 3) & 7], x >> 9);
        sum = sum * 31 + (unsigned long)n + (unsigned char)buf[n - 1];
        n = sprintf(buf, "%-10s|%.3s|%12s|%c", words[(x >> 6) & 7], words[(x >> 9) & 7],
                    words[(x >> 12) & 7], 'a' + (int)(x % 26));
        sum = sum * 31 + (unsigned long)n + (unsigned char)buf[n / 2];

        /* The newline ends every sixteenth call: lines of about 700 characters. */
        n = printf((i & 15) == 15 ? "%s %d %x %-10s|%5u\n" : "%s %d %x %-10s|%5u ",
                   words[(x >> 15) & 7], v, x, words[(x >> 18) & 7], x & 0xfff);
        sum = sum * 31 + (unsigned long)n;
    }
    printf("checksum %lu\n", sum);
    return 0;
}
