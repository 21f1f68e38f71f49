/* Walks a heap root and checks every invariant the block manager keeps: the address list in
   ascending order with matching back links, blocks that tile each region exactly, sizes in
   steps of 80 except a region's last block, no two free neighbours left unmerged, and a free
   list that holds exactly the free blocks with matching back links. The first broken rule is
   reported through check.h. The walk stamps the free blocks it meets in their header's
   reserved word, which the manager never reads, to tell a listed block that has left the
   address list (a stale header inside a merged block) from a real one. */
#ifndef VELT_TEST_HEAP_WALK_H
#define VELT_TEST_HEAP_WALK_H

#include <velt/heap.h>
#include "check.h"

/* A region as the manager sees it after alignment. */
struct region {
    char *start;
    unsigned int length;
};

static const char *walk_file;
static int walk_line;

static int walk_fail(const char *what, const heap_block *b) {
    check_where(walk_file, walk_line, "heap invariant: ");
    check_out(what);
    check_out(" at block ");
    check_out_num((long)(unsigned long)b);
    check_out("\n");
    return 0;
}

static int region_of(const struct region *regs, int n, const char *p) {
    int i;
    for (i = 0; i < n; ++i)
        if (p >= regs[i].start && p < regs[i].start + regs[i].length) return i;
    return -1;
}

/* 1 when the heap is sound; a failure is reported at the caller's line. */
#define HEAP_VALID(root, regs, n) heap_valid_at(__FILE__, __LINE__, root, regs, n)

static int heap_valid_at(const char *file, int line, const heap_root *root,
                         const struct region *regs, int nregs) {
    const heap_block *b, *prev = 0;
    unsigned int covered[8] = {0};
    long blocks = 0, free_blocks = 0, listed = 0;
    static unsigned int stamp;
    int r;
    walk_file = file;
    walk_line = line;
    ++check_count;
    ++stamp;
    for (b = root->first; b; prev = b, b = b->next) {
        const char *here = (const char *)b;
        const heap_block *next = b->next;
        if (++blocks > 10000000) return walk_fail("address list does not end", b);
        if (b->prev != prev) return walk_fail("prev link", b);
        if (prev && prev >= b) return walk_fail("address order", b);
        if ((unsigned long)here % 8) return walk_fail("header not 8-aligned", b);
        r = region_of(regs, nregs, here);
        if (r < 0) return walk_fail("block outside every region", b);
        if (b->region_first != (here == regs[r].start)) return walk_fail("region_first", b);
        if (b->size < _HEAP_HEADER || b->size > regs[r].length - (unsigned)(here - regs[r].start))
            return walk_fail("size leaves the region", b);
        covered[r] += b->size;
        if (next && !next->region_first) {
            if ((const char *)next != here + b->size) return walk_fail("gap or overlap", b);
            if (b->size % _HEAP_STEP) return walk_fail("size not a step of 80", b);
        } else if (here + b->size != regs[r].start + regs[r].length) {
            return walk_fail("region's last block does not reach its end", b);
        }
        if (b->used == 0) {
            ++free_blocks;
            ((heap_block *)b)->reserved = stamp;
            if (next && !next->region_first && next->used == 0)
                return walk_fail("free neighbours not merged", b);
        } else if (b->used == _HEAP_USED) {
            if (b->free_next || b->free_prev) return walk_fail("allocated block on free list", b);
            if (b->requested > b->size - _HEAP_HEADER)
                return walk_fail("requested exceeds the block", b);
        } else {
            return walk_fail("used is neither 0 nor the mark", b);
        }
    }
    for (r = 0; r < nregs; ++r)
        if (covered[r] != regs[r].length) return walk_fail("region not tiled exactly", 0);
    prev = 0;
    for (b = root->free_list; b; prev = b, b = b->free_next) {
        if (++listed > free_blocks) return walk_fail("free list longer than the free blocks", b);
        if (b->free_prev != prev) return walk_fail("free_prev link", b);
        if (b->used != 0) return walk_fail("listed block not free", b);
        if (b->reserved != stamp) return walk_fail("listed block not in the address list", b);
    }
    if (listed != free_blocks) return walk_fail("free block missing from the free list", 0);
    return 1;
}

static heap_block *header(void *p) {
    return (heap_block *)p - 1;
}

#endif
