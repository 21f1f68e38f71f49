/* A line copy with fgets and fputs, text mode, to /dev/null; lines of 0 to 120 characters.
   bench/run input: text

   The checksum line holds the lines copied and the sum of their first characters. */
#include <stdio.h>

static char line[1024];

int main(int argc, char **argv) {
    FILE *in, *out;
    unsigned long lines = 0, sum = 0;
    if (argc < 2 || !(in = fopen(argv[1], "r")) || !(out = fopen("/dev/null", "w"))) return 1;
    while (fgets(line, sizeof line, in)) {
        if (fputs(line, out) == EOF) return 1;
        ++lines;
        sum += (unsigned char)line[0];
    }
    if (fclose(out) || fclose(in)) return 1;
    printf("copied %lu lines, sum %lu\n", lines, sum);
    return 0;
}
