/* The helper of float_report.py: for each argument, the bits of what strtod, sscanf "%lf" and
   sscanf "%f" make of it, as hexadecimal on one line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void put_bits(const void *p, int n) {
    const unsigned char *b = (const unsigned char *)p;
    while (n--) printf("%02X", b[n]);
}

int main(int argc, char **argv) {
    int i;
    for (i = 1; i < argc; ++i) {
        double d = strtod(argv[i], 0), l = 0;
        float f = 0;
        sscanf(argv[i], "%lf", &l);
        sscanf(argv[i], "%f", &f);
        put_bits(&d, 8);
        putchar(' ');
        put_bits(&l, 8);
        putchar(' ');
        put_bits(&f, 4);
        putchar('\n');
    }
    return 0;
}
