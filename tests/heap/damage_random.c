/* Random damage, as a faulty program does it: 200 blocks allocated, freed and resized at random
   for 3000 steps, and at step 1500 a few words written after a free (into a freed block) or
   past a block's end (over what follows), or a run of bytes past a block's end. Each word is
   0, the address of a live block or a random value. The seed is the first argument. The heap
   must either go on or end the process with status 1: no fault and no hang. */
#include <stdlib.h>
#include <string.h>
#include "xorshift.h"

#define BLOCKS 200

static char *live[BLOCKS], *freed[BLOCKS];
static size_t size[BLOCKS], freed_size[BLOCKS];

static void damage(void) {
    int k, kind = (int)(xs_next() % 3), words = 1 + (int)(xs_next() % 3);
    for (k = 0; k < words; ++k) {
        int j = (int)(xs_next() % BLOCKS);
        unsigned long r = xs_next() % 4, v = r == 0   ? 0
                                             : r == 1 ? (unsigned long)live[j]
                                                      : xs_next();
        unsigned int w = (unsigned int)v;
        if (kind == 0 && freed[j])
            memcpy(freed[j] + ((xs_next() % (freed_size[j] + 1)) & ~3UL), &w, 4);
        else if (kind == 1 && live[j])
            memcpy(live[j] + ((size[j] + xs_next() % 120) & ~3UL), &w, 4);
        else if (live[j])
            memset(live[j] + size[j], (int)v, xs_next() % 100);
    }
}

int main(int argc, char **argv) {
    int i, step;
    xs_seed(argc > 1 ? strtoul(argv[1], 0, 10) : 1);
    for (i = 0; i < BLOCKS; ++i) live[i] = malloc(size[i] = xs_next() % 300);
    for (step = 0; step < 3000; ++step) {
        i = (int)(xs_next() % BLOCKS);
        if (step == 1500) damage();
        if (live[i] && xs_next() % 2) {
            free(live[i]);
            freed[i] = live[i];
            freed_size[i] = size[i];
            live[i] = 0;
        } else if (live[i]) {
            size_t n = xs_next() % 400;
            char *q = realloc(live[i], n);
            if (q != live[i] && (q || !n)) {
                freed[i] = live[i];
                freed_size[i] = size[i];
            }
            if (q || !n) {
                live[i] = q;
                size[i] = n;
            }
        } else {
            live[i] = malloc(size[i] = xs_next() % 400);
        }
    }
    return 0;
}
