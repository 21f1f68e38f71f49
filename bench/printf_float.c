/* The printf family on floating values: %f, %e and %g, plain and with width and precision, into
   a buffer with sprintf and to stdout with printf. velt writes its own text for these (an upper-
   case "E" for every letter, g's precision counted after the point), so the checksum printed at
   the end is velt's own, not one that every library shares. No arguments; the values come from
   a fixed pseudo-random sequence. */
#include <stdio.h>

#define ROUNDS 100000L

int main(void) {
    static char buf[256];
    unsigned long sum = 0;
    unsigned int x = 12345u;
    double powers[41];
    long i;
    powers[20] = 1.0;
    for (i = 21; i < 41; ++i) powers[i] = powers[i - 1] * 10.0;
    for (i = 19; i >= 0; --i) powers[i] = powers[i + 1] / 10.0;
    for (i = 0; i < ROUNDS; ++i) {
        double v;
        int n;
        x = x * 1103515245u + 12345u;
        /* magnitudes from 1E-20 to 1E+20, a quarter of them negative */
        v = (double)(x >> 8) / 16777216.0 * powers[(x >> 12) % 41];
        if ((x >> 28) == 0) v = -v;

        n = sprintf(buf, "%f %e", v, v);
        sum = sum * 31 + (unsigned long)n + (unsigned char)buf[n - 1];
        n = sprintf(buf, "%g|%.2f|%10.3e|%+.4g", v, v, v, v);
        sum = sum * 31 + (unsigned long)n + (unsigned char)buf[n / 2];
        n = printf((i & 15) == 15 ? "%.3f %g\n" : "%.3f %g ", v, v);
        sum = sum * 31 + (unsigned long)n;
    }
    printf("checksum %lu\n", sum);
    return 0;
}
