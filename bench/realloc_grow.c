/* Buffers grown by realloc, as programs grow them: 48 byte buffers appended to a chunk of 1 to
   120 bytes at a time, each append a realloc to the exact new size, until each holds 96 KiB,
   beside a vector of ints whose capacity doubles when it is full; eight rounds, everything freed
   after each. The checksum line is a hash of every buffer's bytes at the end of each round. */
#include <stdio.h>
#include <stdlib.h>

#define BUFFERS 48
#define TARGET (96 * 1024)

static unsigned long seed = 12345;
static unsigned long next(void) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
}

int main(void) {
    unsigned long h = 2166136261u;
    int round;
    for (round = 0; round < 8; ++round) {
        char *buf[BUFFERS] = {0};
        size_t len[BUFFERS] = {0};
        int *vec = NULL, full = 0, i;
        size_t count = 0, cap = 0;
        while (full < BUFFERS) {
            size_t add, k;
            char *p;
            i = (int)(next() % BUFFERS);
            if (len[i] >= TARGET) continue;
            add = 1 + next() % 120;
            if (!(p = realloc(buf[i], len[i] + add))) return 1;
            for (k = 0; k < add; ++k) p[len[i] + k] = (char)(len[i] + k + i);
            buf[i] = p;
            len[i] += add;
            full += len[i] >= TARGET;
            if (count == cap) {
                cap = cap ? cap * 2 : 16;
                if (!(vec = realloc(vec, cap * sizeof *vec))) return 1;
            }
            vec[count++] = (int)add;
        }
        for (i = 0; i < BUFFERS; ++i) {
            size_t k;
            for (k = 0; k < len[i]; k += 61) h = (h ^ (unsigned char)buf[i][k]) * 16777619u;
            free(buf[i]);
        }
        for (i = 0; (size_t)i < count; i += 7) h = (h ^ (unsigned)vec[i]) * 16777619u;
        free(vec);
    }
    printf("hash %08lx\n", h & 0xffffffffu);
    return 0;
}
