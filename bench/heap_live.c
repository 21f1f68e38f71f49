/* Allocation with many blocks live at once: 2,000,000 malloc, free and realloc calls on a table
   of 20,000 slots picked at random. An empty slot gets a new object; a full one is freed or
   resized to a new size with even odds, so that about two thirds of the slots, some 13,000
   objects, are live at any time. Sizes run from 1 to 4096 bytes, most of them small; the live
   data stays near 4.5 MB and the free space fragments into thousands of pieces, which is
   where the cost of finding a fitting block shows.

   Every object's first and last bytes are set when it is made or resized and read back before
   it is resized or freed. The last line is the number of calls and a hash of what was read
   back; neither depends on where the library put the blocks. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define SLOTS 20000
#define STEPS 2000000L

static unsigned long seed = 88172645UL;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static unsigned long below(unsigned long n) {
    return next() % n;
}

static unsigned long hash, ops;
static long failures;

static void fold(unsigned long v) {
    hash = (hash * 31 + v) & 0xffffffffUL;
}

/* 1 to 4096 bytes: six in ten up to 64, three up to 512, one up to 4096. */
static size_t pick_size(void) {
    unsigned long r = below(10);
    if (r < 6) return 1 + below(64);
    if (r < 9) return 65 + below(448);
    return 513 + below(3584);
}

struct object {
    unsigned char *p;
    size_t n;
};

static struct object table[SLOTS];

static void mark(struct object *o, int fresh) {
    if (fresh) o->p[0] = (unsigned char)next();
    o->p[o->n - 1] = (unsigned char)(o->n * 7 + o->p[0]);
}

static void read_back(const struct object *o) {
    fold(o->p[0]);
    fold(o->p[o->n - 1]);
}

/* Unsigned decimal digits, written without the formatter. */
static void put_number(char *out, unsigned long v) {
    char digits[12];
    int k = 0;
    do {
        digits[k++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    while (k) *out++ = digits[--k];
    *out = 0;
}

int main(void) {
    char line[80], num[12];
    long step;
    int i;
    for (step = 0; step < STEPS; ++step) {
        struct object *o = &table[below(SLOTS)];
        ++ops;
        if (!o->p) {
            o->n = pick_size();
            o->p = malloc(o->n);
            if (!o->p) {
                ++failures;
                continue;
            }
            mark(o, 1);
        } else if (below(2)) {
            read_back(o);
            free(o->p);
            o->p = 0;
        } else {
            unsigned char *q;
            read_back(o);
            o->n = pick_size();
            q = realloc(o->p, o->n);
            if (!q) {
                ++failures;
                free(o->p);
                o->p = 0;
                continue;
            }
            o->p = q;
            fold(o->p[0]); /* came along from the old block */
            mark(o, 0);
        }
    }
    for (i = 0; i < SLOTS; ++i) {
        if (table[i].p) {
            read_back(&table[i]);
            free(table[i].p);
            ++ops;
        }
    }
    strcpy(line, "heap_live: ");
    put_number(num, ops);
    strcat(line, num);
    strcat(line, " calls, ");
    put_number(num, (unsigned long)failures);
    strcat(line, num);
    strcat(line, " failed, hash ");
    put_number(num, hash);
    strcat(line, num);
    puts(line);
    return failures != 0;
}
