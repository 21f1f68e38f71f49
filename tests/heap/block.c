/* The block manager on roots and regions of the test's own: block sizes, splitting, merging,
   the free list's order, regions, in-place resizing, release by owner and the free-space
   queries. Offsets are from the region's start, so every address is exact. */
#include <string.h>
#include <velt/heap.h>
#include "check.h"
#include "walk.h"

#define MEM 8192

static char mem[MEM] __attribute__((aligned(8)));
static char big[29999992] __attribute__((aligned(8)));
static heap_root root;
static struct region regs[3];
static int nregs;

static char snap_mem[MEM];
static heap_root snap_root;

/* A root whose only region is mem[0, len). */
static void fresh(unsigned int len) {
    _heap_init(&root);
    _heap_add_region(&root, mem, len);
    regs[0].start = mem;
    regs[0].length = len;
    nregs = 1;
}

#define VALID() HEAP_VALID(&root, regs, nregs)

static heap_block *at(unsigned int off) {
    return (heap_block *)(mem + off);
}
static unsigned int off(const void *p) {
    return (unsigned int)((const char *)p - mem);
}
static void *alloc(unsigned int n) {
    return _heap_alloc(&root, n, 0);
}
static void release(void *p) {
    _heap_release(&root, p);
}

static void snap(void) {
    memcpy(snap_mem, mem, MEM);
    snap_root = root;
}

static int unchanged(void) {
    return memcmp(snap_mem, mem, MEM) == 0 && root.first == snap_root.first &&
           root.free_list == snap_root.free_list;
}

static void test_sizes(void) {
    static const struct {
        const char *name;
        unsigned int n, size;
    } cases[] = {
        {"0", 0, 80},      {"10", 10, 80},    {"40", 40, 80},    {"41", 41, 160},
        {"120", 120, 160}, {"121", 121, 240}, {"200", 200, 240}, {"201", 201, 320},
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const char *name = cases[i].name;
        char *p;
        heap_block *h, *rest;
        fresh(8000);
        p = _heap_alloc(&root, cases[i].n, 7);
        h = header(p);
        CHECK_INT_CASE(name, off(p), 40);
        CHECK_INT_CASE(name, h->size, cases[i].size);
        CHECK_INT_CASE(name, h->used, _HEAP_USED);
        CHECK_INT_CASE(name, h->owner, 7);
        CHECK_INT_CASE(name, h->requested, cases[i].n);
        CHECK_INT_CASE(name, h->free_next == 0 && h->free_prev == 0, 1);
        rest = at(cases[i].size);
        CHECK_INT_CASE(name, h->next == rest && rest->prev == h && rest->next == 0, 1);
        CHECK_INT_CASE(name, rest->size, 8000 - cases[i].size);
        CHECK_INT_CASE(name, rest->region_first, 0);
        CHECK_INT_CASE(name, root.free_list == rest && rest->free_prev == 0, 1);
        VALID();
        release(p);
        CHECK_INT_CASE(name, root.free_list == h && h->size == 8000 && h->next == 0, 1);
        VALID();
    }

    /* an empty request still gets a block of its own */
    fresh(8000);
    CHECK_INT(off(alloc(0)), 40);
    CHECK_INT(off(alloc(0)), 120);
    VALID();

    /* sizes whose block size wraps around 32 bits are refused, though the wrapped size fits */
    {
        static const unsigned int wraps[] = {0xffffffffu, 0xffffffc8u, 0xffffff89u};
        for (i = 0; i < sizeof wraps / sizeof wraps[0]; ++i) {
            snap();
            CHECK_INT_CASE("wrapping size", alloc(wraps[i]) == 0, 1);
            CHECK_INT_CASE("wrapping size", unchanged(), 1);
        }
        CHECK(alloc(0xffffff88u) == 0); /* rounds to 4294967280 without wrapping */
    }

    _heap_init(&root);
    CHECK(root.first == 0 && root.free_list == 0);
    CHECK(alloc(0) == 0);
}

static void test_big_region(void) {
    char *p, *q;
    _heap_init(&root);
    _heap_add_region(&root, big, sizeof big);
    regs[0].start = big;
    regs[0].length = sizeof big;
    nregs = 1;
    CHECK_INT(_heap_largest_free(&root), 29999952);
    CHECK_INT(_heap_total_free(&root), 29999952);
    p = alloc(10);
    q = alloc(20);
    CHECK_INT(p - big, 40);
    CHECK_INT(q - big, 120);
    CHECK_INT(header(p)->size, 80);
    CHECK_INT(header(q)->size, 80);
    release(p);
    release(q);
    VALID();

    /* the largest block takes the whole region, leaving 72 bytes that are not split off */
    CHECK(alloc(29999881) == 0);
    p = alloc(29999880);
    CHECK_INT(p - big, 40);
    CHECK_INT(header(p)->size, 29999992);
    CHECK(root.free_list == 0);
    CHECK_INT(_heap_largest_free(&root), 0);
    CHECK_INT(_heap_total_free(&root), 0);
    VALID();
    release(p);
    VALID();
}

static void test_add_region(void) {
    static const struct {
        unsigned int skew, length, at, size;
    } cases[] = {
        {0, 1000, 0, 1000}, {0, 1001, 0, 1000}, {3, 1000, 8, 992},
        {7, 1007, 8, 1000}, {8, 1000, 8, 1000},
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        heap_block *b = at(cases[i].at);
        _heap_init(&root);
        _heap_add_region(&root, mem + cases[i].skew, cases[i].length);
        CHECK_INT_CASE("aligned start", off(root.first), cases[i].at);
        CHECK_INT_CASE("aligned length", b->size, cases[i].size);
        CHECK_INT_CASE("region block", b->region_first == 1 && b->used == 0, 1);
        CHECK_INT_CASE("region block", b->next == 0 && b->prev == 0, 1);
        CHECK_INT_CASE("region block", root.free_list == b && !b->free_next && !b->free_prev, 1);
    }

    /* regions go into the address list in address order, and onto the free list at its head */
    _heap_init(&root);
    _heap_add_region(&root, mem + 2000, 800);
    _heap_add_region(&root, mem, 800);
    _heap_add_region(&root, mem + 1000, 800);
    regs[0].start = mem;
    regs[1].start = mem + 1000;
    regs[2].start = mem + 2000;
    regs[0].length = regs[1].length = regs[2].length = 800;
    nregs = 3;
    CHECK(root.first == at(0) && at(0)->next == at(1000) && at(1000)->next == at(2000));
    CHECK(at(2000)->prev == at(1000) && at(1000)->prev == at(0));
    CHECK(root.free_list == at(1000) && at(1000)->free_next == at(0) &&
          at(0)->free_next == at(2000) && at(2000)->free_next == 0);
    VALID();
    CHECK_INT(_heap_total_free(&root), 3 * 760);
    CHECK_INT(_heap_largest_free(&root), 760);
}

static void test_split(void) {
    char *p;
    /* a remainder of exactly 80 bytes is split off ... */
    fresh(160);
    p = alloc(10);
    CHECK_INT(header(p)->size, 80);
    CHECK(root.free_list == at(80) && at(80)->size == 80);
    VALID();
    /* ... one of 72, the most below 80 that 8-byte regions allow, stays with the block */
    fresh(152);
    p = alloc(10);
    CHECK_INT(header(p)->size, 152);
    CHECK(root.free_list == 0 && header(p)->next == 0);
    VALID();
    fresh(240);
    p = alloc(121);
    CHECK_INT(header(p)->size, 240);
    CHECK(root.free_list == 0);

    /* First fit follows the free list, not the addresses, and a split remainder takes the
       chosen block's place in the list. */
    {
        char *x, *s;
        fresh(8000);
        alloc(10);
        alloc(10);
        x = alloc(200); /* 160: 240 bytes */
        alloc(10);
        s = alloc(10); /* 480 */
        alloc(10);
        release(x);
        release(s);
        CHECK(root.free_list == at(480) && at(480)->free_next == at(160));
        CHECK_INT(off(alloc(41)), 200);
        CHECK(root.free_list == at(480) && at(480)->free_next == at(320) &&
              at(320)->free_prev == at(480) && at(320)->free_next == at(640));
        CHECK_INT(at(320)->size, 80);
        VALID();
        CHECK_INT(off(alloc(10)), 520);
        CHECK_INT(off(alloc(10)), 360);
        CHECK(root.free_list == at(640));
        VALID();
    }
}

/* Blocks of 80 bytes at 0, 80, 160 ... with the rest of an 8000-byte region after them. */
static void row(char **b, int n) {
    int i;
    fresh(8000);
    for (i = 0; i < n; ++i) b[i] = alloc(10);
}

static void test_merge(void) {
    char *b[6];

    /* between two free neighbours: one block of all three, where the lower one was listed */
    row(b, 6);
    release(b[2]);
    release(b[0]);
    release(b[4]);
    CHECK(root.free_list == at(320) && at(320)->free_next == at(0) && at(0)->free_next == at(160) &&
          at(160)->free_next == at(480));
    release(b[1]);
    CHECK_INT(at(0)->size, 240);
    CHECK(at(0)->next == at(240) && at(240)->prev == at(0));
    CHECK(root.free_list == at(320) && at(320)->free_next == at(0) && at(0)->free_prev == at(320) &&
          at(0)->free_next == at(480) && at(480)->free_prev == at(0));
    CHECK(at(160)->free_next == 0 && at(160)->free_prev == 0);
    VALID();
    /* the same with the region's free tail as the upper neighbour */
    release(b[5]);
    CHECK_INT(at(320)->size, 8000 - 320);
    CHECK(at(320)->next == 0 && root.free_list == at(320) && at(320)->free_next == at(0) &&
          at(0)->free_next == 0);
    VALID();

    /* forwards only: the released block takes its upper neighbour's place in the list */
    row(b, 3);
    release(b[0]);
    release(b[2]);
    CHECK_INT(at(160)->size, 8000 - 160);
    CHECK(root.free_list == at(0) && at(0)->free_next == at(160) && at(160)->free_prev == at(0));
    CHECK(at(240)->free_next == 0 && at(240)->free_prev == 0);
    VALID();

    /* backwards only: the lower neighbour grows and keeps its place; nothing is pushed */
    row(b, 5);
    release(b[0]);
    release(b[3]);
    release(b[1]);
    CHECK_INT(at(0)->size, 160);
    CHECK(root.free_list == at(240) && at(240)->free_next == at(0) && at(0)->free_next == at(400));
    VALID();

    /* no merge: the block goes to the head, so the next request finds it first */
    row(b, 5);
    release(b[1]);
    release(b[3]);
    CHECK(root.free_list == at(240) && at(240)->free_next == at(80));
    CHECK_INT(off(alloc(0)), 280);
    CHECK_INT(off(alloc(0)), 120);
    VALID();
}

static void test_regions(void) {
    char *a, *b;
    _heap_init(&root);
    _heap_add_region(&root, mem, 800);
    _heap_add_region(&root, mem + 800, 800);
    regs[0].start = mem;
    regs[1].start = mem + 800;
    regs[0].length = regs[1].length = 800;
    nregs = 2;

    /* back to back in memory and both free, yet two blocks */
    CHECK(root.first == at(0) && at(0)->next == at(800) && at(800)->region_first == 1);
    CHECK_INT(at(0)->size, 800);
    CHECK_INT(_heap_total_free(&root), 1520);
    CHECK_INT(_heap_largest_free(&root), 760);
    VALID();

    a = alloc(720); /* the head of the free list: the region added last */
    b = alloc(720);
    CHECK_INT(off(a), 840);
    CHECK_INT(off(b), 40);
    /* the second region's first block does not merge backwards ... */
    release(b);
    release(a);
    CHECK_INT(at(0)->size, 800);
    CHECK_INT(at(800)->size, 800);
    CHECK(root.free_list == at(800) && at(800)->free_next == at(0));
    VALID();
    /* ... and the first region's last block does not merge forwards */
    a = alloc(720);
    b = alloc(720);
    release(a);
    release(b);
    CHECK_INT(at(0)->size, 800);
    CHECK_INT(at(800)->size, 800);
    VALID();

    /* nor does a resize grow into the next region */
    b = alloc(720);
    CHECK_INT(off(b), 40);
    snap();
    CHECK_INT(_heap_resize(&root, b, 761), -1);
    CHECK(unchanged());

    /* A region too small for any request heads the free list and is passed over, before and
       after other blocks are pushed in front of it. */
    _heap_init(&root);
    _heap_add_region(&root, mem, 800);
    _heap_add_region(&root, mem + 800, 72);
    regs[0].start = mem;
    regs[0].length = 800;
    regs[1].start = mem + 800;
    regs[1].length = 72;
    nregs = 2;
    CHECK(root.free_list == at(800) && at(800)->free_next == at(0));
    CHECK(_heap_first_fit(&root, 0) == at(0));
    a = alloc(0);
    b = alloc(0);
    CHECK_INT(off(a), 40);
    CHECK_INT(off(b), 120);
    release(a);
    CHECK(root.free_list == at(0) && at(0)->free_next == at(800) && at(800)->free_next == at(160));
    VALID();
    CHECK_INT(off(alloc(100)), 200);
    CHECK_INT(_heap_largest_free(&root), 800 - 320 - 40);
    CHECK(_heap_first_fit(&root, 800 - 320 - 40) == at(320));
    CHECK(_heap_first_fit(&root, 800 - 320 - 39) == 0);
    VALID();
}

static void test_resize(void) {
    char *b[4], *p, *g;
    unsigned int i;

    fresh(8000);
    CHECK_INT(_heap_resize(&root, 0, 10), -1);

    /* shrinking by less than 80 bytes only records the new size */
    p = alloc(200);
    g = alloc(10);
    alloc(10);
    memset(p, 'p', 200);
    CHECK_INT(_heap_resize(&root, p, 121), 0);
    CHECK_INT(header(p)->size, 240);
    CHECK_INT(header(p)->requested, 121);
    CHECK(header(p)->next == header(g) && root.free_list == at(400));
    /* shrinking by 80 before an allocated block: the tail goes to the head of the list */
    CHECK_INT(_heap_resize(&root, p, 120), 0);
    CHECK_INT(header(p)->size, 160);
    CHECK(header(p)->next == at(160) && at(160)->prev == header(p));
    CHECK(at(160)->size == 80 && at(160)->next == header(g) && header(g)->prev == at(160));
    CHECK(root.free_list == at(160) && at(160)->free_next == at(400));
    CHECK_MEM(p, "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp", 64);
    VALID();

    /* wrapping sizes are refused without a change */
    {
        static const unsigned int wraps[] = {0xffffffffu, 0xffffffc8u, 0xffffff89u};
        for (i = 0; i < sizeof wraps / sizeof wraps[0]; ++i) {
            snap();
            CHECK_INT_CASE("wrapping resize", _heap_resize(&root, p, wraps[i]), -1);
            CHECK_INT_CASE("wrapping resize", unchanged(), 1);
        }
    }

    /* shrinking before a free block: the tail absorbs it and takes its place in the list */
    row(b, 2);
    CHECK_INT(_heap_resize(&root, b[1], 200), 0); /* grows to 240 at 80 */
    release(b[0]);
    CHECK_INT(_heap_resize(&root, b[1], 0), 0);
    CHECK_INT(header(b[1])->size, 80);
    CHECK(at(160)->size == 8000 - 160 && at(160)->next == 0 && at(160)->prev == header(b[1]));
    CHECK(root.free_list == at(0) && at(0)->free_next == at(160) && at(160)->free_prev == at(0));
    VALID();

    /* the last block of a region keeps its odd size, and cannot grow */
    fresh(152);
    p = alloc(10);
    CHECK_INT(_heap_resize(&root, p, 0), 0);
    CHECK_INT(header(p)->size, 152);
    CHECK_INT(header(p)->requested, 0);
    snap();
    CHECK_INT(_heap_resize(&root, p, 113), -1);
    CHECK(unchanged());

    /* growing into a large free neighbour splits it; the rest takes its place in the list */
    fresh(8000);
    p = alloc(10);
    memcpy(p, "0123456789", 10);
    CHECK_INT(_heap_resize(&root, p, 100), 0);
    CHECK_INT(header(p)->size, 160);
    CHECK_INT(header(p)->requested, 100);
    CHECK(header(p)->next == at(160) && at(160)->prev == header(p) && at(160)->size == 7840);
    CHECK(root.free_list == at(160) && at(160)->next == 0);
    CHECK_MEM(p, "0123456789", 10);
    VALID();

    /* growing into a free neighbour that leaves nothing over: absorbed whole */
    row(b, 3);
    release(b[1]);
    CHECK_INT(_heap_resize(&root, b[0], 120), 0);
    CHECK_INT(header(b[0])->size, 160);
    CHECK(header(b[0])->next == header(b[2]) && header(b[2])->prev == header(b[0]));
    CHECK(root.free_list == at(240) && at(240)->free_next == 0);
    VALID();

    /* ... one that leaves 160, then exactly 80: split, the rest replacing it in the list */
    fresh(8000);
    b[0] = alloc(10);
    b[1] = alloc(200);
    b[2] = alloc(10);
    release(b[1]);
    CHECK(root.free_list == at(80) && at(80)->free_next == at(400));
    CHECK_INT(_heap_resize(&root, b[0], 120), 0); /* 160 of 80 + 240 */
    CHECK_INT(header(b[0])->size, 160);
    CHECK(at(160)->size == 160 && root.free_list == at(160) && at(160)->free_next == at(400));
    CHECK_INT(_heap_resize(&root, b[0], 200), 0); /* 240 of 160 + 160 */
    CHECK_INT(header(b[0])->size, 240);
    CHECK(at(240)->size == 80 && at(240)->next == header(b[2]) && header(b[2])->prev == at(240));
    CHECK(root.free_list == at(240) && at(240)->free_next == at(400));
    VALID();

    /* ... one at a region's end that leaves 72: absorbed whole */
    fresh(232);
    p = alloc(10);
    CHECK_INT(_heap_resize(&root, p, 120), 0);
    CHECK_INT(header(p)->size, 232);
    CHECK(header(p)->next == 0 && root.free_list == 0);
    VALID();

    /* refusals: an allocated neighbour, a free one too small, the highest block */
    row(b, 3);
    snap();
    CHECK_INT(_heap_resize(&root, b[0], 41), -1);
    CHECK(unchanged());
    release(b[1]);
    snap();
    CHECK_INT(_heap_resize(&root, b[0], 121), -1);
    CHECK(unchanged());
    fresh(8000);
    p = alloc(7960);
    CHECK_INT(header(p)->size, 8000);
    snap();
    CHECK_INT(_heap_resize(&root, p, 7961), -1);
    CHECK(unchanged());
    VALID();
}

static void test_release_owner(void) {
    static const int owners[] = {1, 1, 1, 2, 1, 3, 1};
    char *b[7];
    int i;
    fresh(8000);
    for (i = 0; i < 7; ++i) b[i] = _heap_alloc(&root, 10, owners[i]);
    /* a free block with a stale owner 1 between two of owner 1's blocks */
    release(b[2]);
    memset(b[3], '2', 40);
    memset(b[5], '3', 40);

    snap();
    _heap_release_owner(&root, 4);
    CHECK(unchanged());

    _heap_release_owner(&root, 1);
    CHECK(root.first == at(0) && at(0)->size == 240 && at(0)->used == 0);
    CHECK(at(0)->next == header(b[3]) && header(b[3])->used == _HEAP_USED);
    CHECK(header(b[3])->next == at(320) && at(320)->size == 80 && at(320)->used == 0);
    CHECK(at(320)->next == header(b[5]) && header(b[5])->used == _HEAP_USED);
    CHECK(header(b[5])->next == at(480) && at(480)->size == 8000 - 480 && at(480)->next == 0);
    CHECK(root.free_list == at(320) && at(320)->free_next == at(0) && at(0)->free_next == at(480) &&
          at(480)->free_next == 0);
    CHECK_MEM(b[3], "2222222222222222222222222222222222222222", 40);
    CHECK_MEM(b[5], "3333333333333333333333333333333333333333", 40);
    VALID();

    CHECK_INT(_heap_largest_free(&root), 8000 - 480 - 40);
    CHECK_INT(_heap_total_free(&root), 200 + 40 + 8000 - 480 - 40);

    _heap_release_owner(&root, 3);
    _heap_release_owner(&root, 2);
    CHECK(root.first == at(0) && at(0)->size == 8000 && root.free_list == at(0));
    VALID();

    /* a run of one owner's blocks from the very first block on, merging as it goes */
    fresh(8000);
    for (i = 0; i < 5; ++i) b[i] = _heap_alloc(&root, 10, i == 4 ? 9 : 8);
    _heap_release_owner(&root, 8);
    CHECK(at(0)->size == 320 && at(0)->next == header(b[4]) && root.free_list == at(0) &&
          at(0)->free_next == at(400));
    VALID();
}

int main(void) {
    test_sizes();
    test_big_region();
    test_add_region();
    test_split();
    test_merge();
    test_regions();
    test_resize();
    test_release_owner();
    return check_done();
}
