/* Allocation: a fixed pseudo-random mix of malloc, free and realloc in three patterns that
   programs show.

   - churn: a table of live objects, mostly small, some medium, a few large, replaced, freed
     and resized at random, so that the heap fragments and stays fragmented;
   - builders: strings grown a few bytes at a time with realloc, many at once and interleaved
     with short-lived allocations, then shrunk to fit and freed;
   - lists: linked lists of small nodes built, walked and freed front to back or by
     reversal.

   Every object carries bytes derived from the generator, and every free and realloc reads
   some of them back, so that no allocation can be dropped and a lost byte shows up. The last
   line is the number of operations and a hash of all that was read back; neither depends on
   where the library put the blocks. The live data peaks near 1.2 MB. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define ROUNDS 16
#define CHURN_SLOTS 4096
#define CHURN_STEPS 150000L
#define BUILDERS 256
#define BUILD_STEPS 40000L
#define LIST_NODES 20000

static unsigned long seed = 2463534242UL;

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

static void *get(size_t n) {
    void *p = malloc(n);
    ++ops;
    if (!p && n) ++failures;
    return p;
}

static void *resize(void *p, size_t n) {
    void *q = realloc(p, n);
    ++ops;
    if (!q && n) ++failures;
    return q;
}

static void drop(void *p) {
    free(p);
    ++ops;
}

/* Sizes as programs ask for them: many small, some medium, a few large. */
static size_t pick_size(void) {
    unsigned long r = below(1000);
    if (r < 700) return 1 + below(64);
    if (r < 950) return 64 + below(448);
    if (r < 995) return 512 + below(3584);
    return 4096 + below(28672);
}

/* The first byte of an object is set when it is made and its last byte whenever its size
   changes; both are read back before it is resized or freed. */
struct object {
    unsigned char *p;
    size_t n;
};

static void mark(struct object *o, int fresh) {
    if (o->n == 0) return;
    if (fresh) o->p[0] = (unsigned char)next();
    o->p[o->n - 1] = (unsigned char)(o->n * 7 + o->p[0]);
}

static void read_back(const struct object *o) {
    if (o->n == 0) return;
    fold(o->p[0]);
    fold(o->p[o->n - 1]);
}

static struct object churn_table[CHURN_SLOTS];

static void churn(void) {
    long step;
    int i;
    for (step = 0; step < CHURN_STEPS; ++step) {
        struct object *o = &churn_table[below(CHURN_SLOTS)];
        unsigned long op = below(100);
        if (!o->p) {
            o->n = pick_size();
            o->p = get(o->n);
            if (!o->p) continue;
            mark(o, 1);
        } else if (op < 50) {
            read_back(o);
            drop(o->p);
            o->p = 0;
        } else {
            read_back(o);
            if (op < 75)
                o->n += 1 + below(o->n < 64 ? 64 : o->n / 2); /* grow */
            else if (op < 90)
                o->n = o->n / 2 + 1; /* shrink */
            else
                o->n = pick_size();
            if (o->n > 65536) o->n = 1 + below(64);
            o->p = resize(o->p, o->n);
            if (!o->p) continue;
            fold(o->p[0]); /* came along from the old block */
            mark(o, 0);
        }
    }
    for (i = 0; i < CHURN_SLOTS; ++i) {
        if (churn_table[i].p) {
            read_back(&churn_table[i]);
            drop(churn_table[i].p);
            churn_table[i].p = 0;
        }
    }
}

static struct object builders[BUILDERS];

static void build(void) {
    long step;
    int i;
    void *scratch[8];
    for (i = 0; i < 8; ++i) scratch[i] = 0;
    for (step = 0; step < BUILD_STEPS; ++step) {
        struct object *b = &builders[below(BUILDERS)];
        size_t add = 1 + below(24);
        size_t old = b->n;
        b->p = resize(b->p, old + add);
        if (!b->p) {
            b->n = 0;
            continue;
        }
        b->n = old + add;
        memset(b->p + old, (int)(step & 0x7f), add);
        fold(b->p[old / 2]);
        /* short-lived objects between the growing strings */
        i = (int)below(8);
        if (scratch[i]) drop(scratch[i]);
        scratch[i] = get(8 + below(120));
        if (b->n > 2000 + below(2000)) {
            /* done: shrink to fit, read it back, start again */
            b->n -= below(16);
            b->p = resize(b->p, b->n);
            if (!b->p) continue;
            fold(b->p[0]);
            fold(b->p[b->n / 3]);
            drop(b->p);
            b->p = 0;
            b->n = 0;
        }
    }
    for (i = 0; i < BUILDERS; ++i) {
        if (builders[i].p) {
            fold(builders[i].p[builders[i].n - 1]);
            drop(builders[i].p);
            builders[i].p = 0;
            builders[i].n = 0;
        }
    }
    for (i = 0; i < 8; ++i) drop(scratch[i]);
}

struct node {
    struct node *next;
    unsigned long value;
    char payload[12];
};

static void lists(void) {
    struct node *head = 0, *n, *rev;
    unsigned long sum = 0;
    long i;
    for (i = 0; i < LIST_NODES; ++i) {
        n = get(sizeof *n);
        if (!n) break;
        n->value = next();
        n->payload[0] = (char)n->value;
        n->next = head;
        head = n;
    }
    for (n = head; n; n = n->next) sum += n->value + (unsigned char)n->payload[0];
    fold(sum & 0xffffffffUL);
    if (below(2)) {
        /* reverse, then free front to back: the oldest node first */
        rev = 0;
        while (head) {
            n = head->next;
            head->next = rev;
            rev = head;
            head = n;
        }
        head = rev;
    }
    while (head) {
        n = head->next;
        fold(head->value);
        drop(head);
        head = n;
    }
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
    int round;
    for (round = 0; round < ROUNDS; ++round) {
        churn();
        build();
        lists();
    }
    strcpy(line, "heap: ");
    put_number(num, ops);
    strcat(line, num);
    strcat(line, " operations, ");
    put_number(num, (unsigned long)failures);
    strcat(line, num);
    strcat(line, " failed, hash ");
    put_number(num, hash);
    strcat(line, num);
    puts(line);
    return failures != 0;
}
