/* Walks a heap root and checks every invariant the block manager keeps: the address list in
   ascending order with matching back links, blocks that tile each region exactly, sizes in
   steps of 80 except a region's last block, no two free neighbours left unmerged, a free list
   that holds exactly the free blocks with matching back links, and the index over the free
   list (velt/heap.h): a node at the end of every free block of at least 80 bytes, visited in
   the tree's order exactly as the list holds those blocks, with matching parent links,
   priorities that never rise towards the leaves and maxima that no size below them exceeds.
   The first broken rule is reported through check.h. The walk stamps the free blocks it meets
   in their header's reserved word, which the manager never reads, to tell a listed block that
   has left the address list (a stale header inside a merged block) from a real one. */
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

static int walk_fail(const char *what, const void *b) {
    check_where(walk_file, walk_line, "heap invariant: ");
    check_out(what);
    check_out(" at block ");
    check_out_num((long)(unsigned long)b);
    check_out("\n");
    return 0;
}

static const _heap_node *node_of(const heap_block *b) {
    return (const _heap_node *)((const char *)b + b->size) - 1;
}

/* The node after x in the tree's order, or null. */
static const _heap_node *tree_next(const _heap_node *x) {
    if (x->right) {
        for (x = x->right; x->left; x = x->left) {
        }
        return x;
    }
    while (x->parent && x->parent->right == x) x = x->parent;
    return x->parent;
}

static int index_valid(const heap_root *root, long listed) {
    const heap_block *b = root->free_list;
    const _heap_node *x, *top;
    long steps = 0;
    while (b && b->size < _HEAP_STEP) b = b->free_next;
    if (!b) return 1;
    x = node_of(b);
    for (top = x; top->parent; top = top->parent)
        if (++steps > listed) return walk_fail("index: parent links do not end", top);
    while (top->left) top = top->left;
    if (top != x) return walk_fail("index: the first block is not the leftmost node", b);
    for (; b; b = b->free_next) {
        const _heap_node *l, *r;
        if (b->size < _HEAP_STEP) continue;
        if (!x) return walk_fail("index: a block missing from the tree", b);
        if (x != node_of(b)) return walk_fail("index: node out of list order", b);
        if (x->size != b->size) return walk_fail("index: node size", b);
        l = x->left;
        r = x->right;
        if ((l && l->parent != x) || (r && r->parent != x))
            return walk_fail("index: child's parent link", b);
        if ((l && l->prio > x->prio) || (r && r->prio > x->prio))
            return walk_fail("index: child's priority above its parent's", b);
        if (x->max < x->size || (l && l->max > x->max) || (r && r->max > x->max))
            return walk_fail("index: max below a size in the subtree", b);
        x = tree_next(x);
    }
    if (x) return walk_fail("index: a node for no listed block", 0);
    return 1;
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
    return index_valid(root, listed);
}

static heap_block *header(void *p) {
    return (heap_block *)p - 1;
}

#endif
