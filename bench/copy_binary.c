/* A binary file copy with fread and fwrite in chunks of 6144 bytes, to /dev/null; the floor
   for it is copy_floor.c, the same copy made with bare read and write calls.
   bench/run input: binary

   The checksum line holds the bytes copied and the sum of each chunk's first byte. */
#include <stdio.h>

#define CHUNK 6144

static char buf[CHUNK];

int main(int argc, char **argv) {
    FILE *in, *out;
    unsigned long total = 0, sum = 0;
    size_t n;
    if (argc < 2 || !(in = fopen(argv[1], "rb")) || !(out = fopen("/dev/null", "wb"))) return 1;
    while ((n = fread(buf, 1, CHUNK, in)) > 0) {
        if (fwrite(buf, 1, n, out) != n) return 1;
        total += n;
        sum += (unsigned char)buf[0];
    }
    if (fclose(out) || fclose(in)) return 1;
    printf("copied %lu bytes, sum %lu\n", total, sum);
    return 0;
}
