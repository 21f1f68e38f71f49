// The block manager's interface for any root: regions, the core operations of block.h, release
// by owner and the free-space queries.
#include <stdlib.h>
#include "block.h"

heap_span _heap_span;

void _heap_corrupt() {
    exit(1);
}

// The span grows to take in a region that ends at hi.
static void widen_span(addr_t hi) {
    addr_t room = hi - addr(_start) - sizeof(node);
    if (room > _heap_span.nodes) {
        _heap_span.nodes = room;
        _heap_span.headers = room + sizeof(node) - sizeof(heap_block);
    }
}

void _heap_add_region(heap_root *root, void *start, unsigned int length) {
    addr_t s = reinterpret_cast<addr_t>(start);
    addr_t skip = -s & 7;
    length = (length - skip) & ~size_t{7};
    auto blk = reinterpret_cast<heap_block *>(s + skip);

    widen_span(s + skip + length);

    heap_block *prev = nullptr, *next = root->first;
    while (next && addr(next) <= s + skip) {
        prev = next;
        next = next_of(next);
    }
    blk->prev = prev;
    blk->next = next;
    if (next) next->prev = blk;
    if (prev)
        prev->next = blk;
    else
        root->first = blk;

    blk->region_first = 1;
    blk->size = length;
    blk->used = 0;
    free_push(*root, blk, indexed(length));
}

void *_heap_alloc(heap_root *root, unsigned int n, int owner) {
    return heap_alloc(*root, n, owner);
}

heap_block *_heap_first_fit(const heap_root *root, unsigned int n) {
    size_t b = block_size(n);
    node *x;
    return b < n ? nullptr : ix_first_fit(*root, b, x);
}

void _heap_release(heap_root *root, void *p) {
    heap_release(*root, heap_header(p));
}

void _heap_release_owner(heap_root *root, int owner) {
    heap_block *before = nullptr;
    for (heap_block *blk = root->first; blk;) {
        if (blk->owner == owner && blk->used != 0) {
            heap_release(*root, blk);
            // before's next is now blk (free, skipped) or whatever follows the merged area.
            if (before) {
                blk = next_of(before);
                continue;
            }
        }
        before = blk;
        blk = next_of(blk);
    }
}

unsigned int _heap_largest_free(const heap_root *root) {
    size_t best = 0;
    for (const heap_block *blk = root->free_list; blk; blk = free_next_of(blk))
        if (blk->size > best) best = blk->size;
    return best ? best - _HEAP_HEADER : 0;
}

unsigned int _heap_total_free(const heap_root *root) {
    size_t total = 0;
    for (const heap_block *blk = root->free_list; blk; blk = free_next_of(blk))
        if (blk->size != 0) total += blk->size - _HEAP_HEADER;
    return total;
}

// Returns 0 when the block holds n bytes where it stands, or -1 with the block unchanged, after
// which realloc moves the data.
int _heap_resize(heap_root *root, void *p, unsigned int n) {
    return heap_resize(*root, p, n);
}
