/* A character copy with getc and putc, text mode, to /dev/null.
   bench/run input: text

   The checksum line holds the characters copied and their sum. */
#include <stdio.h>

int main(int argc, char **argv) {
    FILE *in, *out;
    unsigned long total = 0, sum = 0;
    int c;
    if (argc < 2 || !(in = fopen(argv[1], "r")) || !(out = fopen("/dev/null", "w"))) return 1;
    while ((c = getc(in)) != EOF) {
        if (putc(c, out) == EOF) return 1;
        ++total;
        sum += (unsigned)c;
    }
    if (fclose(out) || fclose(in)) return 1;
    printf("copied %lu characters, sum %lu\n", total, sum);
    return 0;
}
