/* A text file copy with fread and fwrite in chunks of 6144 bytes, both streams in text mode,
   to /dev/null. The file's lines end in a bare line feed, so every library copies the same
   bytes.
   bench/run input: text

   The checksum line holds the bytes copied and the sum of each chunk's first byte. */
#include <stdio.h>

#define CHUNK 6144

static char buf[CHUNK];

int main(int argc, char **argv) {
    FILE *in, *out;
    unsigned long total = 0, sum = 0;
    size_t n;
    if (argc < 2 || !(in = fopen(argv[1], "r")) || !(out = fopen("/dev/null", "w"))) return 1;
    while ((n = fread(buf, 1, CHUNK, in)) > 0) {
        if (fwrite(buf, 1, n, out) != n) return 1;
        total += n;
        sum += (unsigned char)buf[0];
    }
    if (fclose(out) || fclose(in)) return 1;
    printf("copied %lu bytes, sum %lu\n", total, sum);
    return 0;
}
