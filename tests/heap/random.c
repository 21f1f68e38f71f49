/* Long fixed-seed sequences of allocations, releases and resizes, first through malloc and its
   relatives on the arena, then through the block manager on a root of five regions (two of
   them back to back, two too small to serve any request) with owners. After every step each
   live block's contents and the heap's invariants, the index included, are checked, and so
   are the outcomes the rules predict: first fit's choice, when a request fails, and when a
   resize stays in place. The index's choice is also compared with the plain walk of the free
   list at every size where the walk's answer changes. */
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>
#include "check.h"
#include "walk.h"

static unsigned int rng = 0x2545f491u;

static unsigned int next_rand(void) {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return rng;
}

static unsigned int below(unsigned int n) {
    return next_rand() % n;
}

#define SLOTS 64

struct slot {
    unsigned char *p; /* null while empty */
    unsigned int n;
    unsigned char tag;
    int owner;
};

static struct slot slots[SLOTS];
static heap_root *root;
static struct region regs[5];
static int nregs;
static long step;

static unsigned char pattern(const struct slot *s, unsigned int i) {
    return (unsigned char)(s->tag + i + (i >> 8));
}

static void fill(struct slot *s, unsigned int from) {
    unsigned int i;
    for (i = from; i < s->n; ++i) s->p[i] = pattern(s, i);
}

/* Whether the first n bytes of s's block hold its pattern. */
static int intact(const struct slot *s, unsigned int n) {
    unsigned int k;
    for (k = 0; k < n && s->p[k] == pattern(s, k); ++k) {
    }
    return k == n;
}

static void fail_at(const char *what) {
    check_where(__FILE__, __LINE__, what);
    check_out(" at step ");
    check_out_num(step);
    check_out("\n");
}

static int expect(int cond, const char *what) {
    ++check_count;
    if (!cond) fail_at(what);
    return cond;
}

static unsigned int block_size(unsigned int n) {
    return (n + 119) / 80 * 80;
}

/* The block that first fit must choose for n bytes, or null. */
static heap_block *first_fit(unsigned int n) {
    heap_block *b;
    for (b = root->free_list; b; b = b->free_next)
        if (b->size >= block_size(n)) return b;
    return 0;
}

/* Whether the block at p can serve n bytes without moving. */
static int fits_in_place(void *p, unsigned int n) {
    heap_block *h = header(p), *next = h->next;
    unsigned int want = block_size(n);
    return want <= h->size ||
           (next && !next->used && !next->region_first && h->size + next->size >= want);
}

/* A new block for slot s: its header names the slot, for the walk in verify(). */
static void take(struct slot *s, void *p, unsigned int n) {
    s->p = p;
    s->n = n;
    s->tag = (unsigned char)next_rand();
    header(p)->reserved = (unsigned int)(s - slots);
    fill(s, 0);
}

/* The index's first fit against the walk's for a request of n bytes. */
static void probe(unsigned int n) {
    heap_block *fit = first_fit(n);
    if (!expect(_heap_first_fit(root, n) == fit, "the index chooses as the walk does")) {
        check_out("  request ");
        check_out_num((long)n);
        check_out("\n");
    }
}

/* Every size at which the walk's answer changes: the blocks larger than all before them on
   the list, each probed at its own size and at the step below, and a size beyond them all. */
static void probe_first_fits(void) {
    heap_block *b;
    unsigned int most = 0;
    for (b = root->free_list; b; b = b->free_next) {
        if (b->size <= most) continue;
        most = b->size;
        probe(most - 40);
        if (most >= 120) probe(most - 120);
    }
    probe(most);
}

/* The whole heap against the slots: every live block intact and listed exactly once. */
/* 16 on the arena, whose start is a multiple of 16; 8 on the test's own regions. */
static unsigned long alignment = 8;

static void verify(void) {
    heap_block *b;
    unsigned int most = 0, total = 0;
    int live = 0, used = 0, i;
    if (!HEAP_VALID(root, regs, nregs)) {
        fail_at("heap invalid");
        exit(check_done());
    }
    for (i = 0; i < SLOTS; ++i) {
        const struct slot *s = &slots[i];
        if (!s->p) continue;
        ++live;
        expect(header(s->p)->used == _HEAP_USED && header(s->p)->requested == s->n &&
                   header(s->p)->owner == s->owner,
               "live block's header");
        expect((unsigned long)s->p % alignment == 0, "aligned");
        expect(intact(s, s->n), "live block's contents");
    }
    for (b = root->first; b; b = b->next) {
        if (b->used) {
            ++used;
            expect(b->reserved < SLOTS && slots[b->reserved].p == (unsigned char *)(b + 1),
                   "allocated block belongs to its slot");
        } else {
            total += b->size - 40;
            if (b->size > most) most = b->size;
        }
    }
    expect(used == live, "allocated blocks match the live slots");
    expect(_heap_total_free(root) == total, "total free");
    expect(_heap_largest_free(root) == (most ? most - 40 : 0), "largest free");
    probe_first_fits();
    if (check_failures > 20) exit(check_done());
}

static unsigned int pick_size(unsigned int scale) {
    unsigned int r = below(100);
    if (r < 60) return below(64);
    if (r < 90) return below(6 * scale);
    if (r < 99) return below(60 * scale);
    return below(600 * scale);
}

/* A resize target: often a small step up or down, so that blocks grow and shrink in place. */
static unsigned int resize_size(const struct slot *s, unsigned int scale) {
    unsigned int r = below(4);
    if (r == 0) return s->n + below(100);
    if (r == 1) return s->n > 50 ? s->n - below(50) : s->n;
    return pick_size(scale);
}

/* The allocation functions on the arena. */
static void run_malloc(long steps) {
    int i;
    root = &_heap_main;
    alignment = 16;
    regs[0].start = _heap_arena + 8;
    regs[0].length = 29999992;
    nregs = 1;
    free(malloc(0)); /* hands the arena over, so that every step sees the whole region */
    for (step = 0; step < steps; ++step) {
        struct slot *s = &slots[below(SLOTS)];
        unsigned int op = below(100), n;
        void *p;
        if (below(400) == 0) {
            /* far too large, or too large for what is live */
            heap_block *fit;
            n = below(2) ? 30000001 + below(1000) : 29999000;
            fit = first_fit(n);
            p = malloc(n);
            expect(p == (n <= 30000000 && fit ? (void *)(fit + 1) : 0), "huge malloc");
            free(p);
        } else if (!s->p) {
            unsigned int count = 1 + below(8);
            heap_block *fit;
            n = pick_size(100);
            if (op >= 70 && op < 90) n = n / count * count;
            fit = first_fit(n);
            if (op < 70) {
                p = malloc(n);
            } else if (op < 90) {
                unsigned int k;
                p = calloc(count, n / count);
                for (k = 0; p && k < n && ((unsigned char *)p)[k] == 0; ++k) {
                }
                expect(!p || k == n, "calloc zeroes");
            } else {
                p = realloc(0, n);
                if (n == 0) fit = 0; /* realloc(0, 0) frees nothing and gives null */
            }
            expect(p == (fit ? (void *)(fit + 1) : 0), "first fit");
            if (p) take(s, p, n);
        } else if (op < 45) {
            free(s->p);
            s->p = 0;
        } else if (op < 95) {
            unsigned int keep;
            int in_place;
            heap_block *fit;
            n = resize_size(s, 100);
            if (n == 0) n = 1;
            in_place = fits_in_place(s->p, n);
            fit = first_fit(n);
            p = realloc(s->p, n);
            if (in_place) {
                expect(p == s->p, "realloc in place");
            } else {
                expect(p == (fit ? (void *)(fit + 1) : 0), "realloc moves to the first fit");
                if (p) expect(header(s->p)->used == 0, "the old block is freed");
            }
            if (p) {
                keep = s->n < n ? s->n : n;
                if (p != s->p) header(p)->reserved = (unsigned int)(s - slots);
                s->p = p;
                expect(intact(s, keep), "realloc keeps the contents");
                s->n = n;
                fill(s, keep);
            }
        } else {
            expect(realloc(s->p, 0) == 0, "realloc to zero");
            s->p = 0;
        }
        verify();
    }
    for (i = 0; i < SLOTS; ++i) {
        free(slots[i].p);
        slots[i].p = 0;
    }
    verify();
    expect(root->first == root->free_list && root->first->size == 29999992,
           "everything freed merges back into the region");
}

static char two[10000] __attribute__((aligned(8)));
static char third[3003] __attribute__((aligned(8)));
static char tiny[2][72] __attribute__((aligned(8)));
static heap_root own;

static char snap_two[sizeof two], snap_third[sizeof third];
static heap_root snap_root;

static void snap(void) {
    memcpy(snap_two, two, sizeof two);
    memcpy(snap_third, third, sizeof third);
    snap_root = *root;
}

static int unchanged(void) {
    return !memcmp(snap_two, two, sizeof two) && !memcmp(snap_third, third, sizeof third) &&
           snap_root.first == root->first && snap_root.free_list == root->free_list;
}

/* The block manager itself, with owners, on regions of its own. */
static void run_manager(long steps) {
    int i;
    root = &own;
    alignment = 8;
    _heap_init(root);
    _heap_add_region(root, tiny[0], 72);
    _heap_add_region(root, two + 4000, 6000);
    _heap_add_region(root, third + 3, 3000);
    _heap_add_region(root, two, 4000);
    _heap_add_region(root, tiny[1] + 1, 70); /* heads the free list until the first push */
    regs[0].start = two;
    regs[0].length = 4000;
    regs[1].start = two + 4000;
    regs[1].length = 6000;
    regs[2].start = third + 8;
    regs[2].length = 2992;
    regs[3].start = tiny[0];
    regs[3].length = 72;
    regs[4].start = tiny[1] + 8;
    regs[4].length = 56;
    nregs = 5;
    for (step = 0; step < steps; ++step) {
        struct slot *s = &slots[below(SLOTS)];
        unsigned int op = below(100), n;
        if (op < 2) {
            int owner = 1 + (int)below(3);
            _heap_release_owner(root, owner);
            for (i = 0; i < SLOTS; ++i)
                if (slots[i].p && slots[i].owner == owner) slots[i].p = 0;
        } else if (!s->p) {
            heap_block *fit;
            void *p;
            n = pick_size(4);
            fit = first_fit(n);
            s->owner = 1 + (int)below(3);
            p = _heap_alloc(root, n, s->owner);
            expect(p == (fit ? (void *)(fit + 1) : 0), "first fit");
            if (p) take(s, p, n);
        } else if (op < 50) {
            _heap_release(root, s->p);
            s->p = 0;
        } else {
            int in_place, r;
            n = resize_size(s, 4);
            in_place = fits_in_place(s->p, n);
            snap();
            r = _heap_resize(root, s->p, n);
            expect(r == (in_place ? 0 : -1), "resize result");
            if (r == 0) {
                unsigned int keep = s->n < n ? s->n : n;
                expect(intact(s, keep), "resize keeps the contents");
                s->n = n;
                fill(s, keep);
            } else {
                expect(unchanged(), "refused resize changes nothing");
            }
        }
        verify();
    }
    _heap_release_owner(root, 1);
    _heap_release_owner(root, 2);
    _heap_release_owner(root, 3);
    for (i = 0; i < SLOTS; ++i) slots[i].p = 0;
    verify();
    for (i = 0; i < nregs; ++i)
        expect(((heap_block *)regs[i].start)->size == regs[i].length,
               "every region whole again, and separate");
}

int main(void) {
    run_malloc(12000);
    run_manager(20000);
    return check_done();
}
