// The block manager's core: first fit along a free list ordered by recency, splitting in steps
// of 80 bytes and merging with free address neighbours at once, so that release and in-place
// resize never search. The first fit is found through an index over the free list (index.h)
// rather than by walking it. Inline, so that malloc, free and realloc run it without a call;
// the _heap_ functions in block.cpp are the same operations for any root.
#pragma once

#include <stddef.h>
#include <velt/heap.h>
#include "index.h"

static_assert(sizeof(heap_block) == _HEAP_HEADER, "the header is ten 32-bit words");
static_assert(offsetof(heap_block, next) == 0 && offsetof(heap_block, prev) == 4);
static_assert(offsetof(heap_block, free_next) == 8 && offsetof(heap_block, free_prev) == 12);
static_assert(offsetof(heap_block, region_first) == 16 && offsetof(heap_block, size) == 20);
static_assert(offsetof(heap_block, used) == 24 && offsetof(heap_block, owner) == 28);
static_assert(offsetof(heap_block, reserved) == 32);
static_assert(offsetof(heap_block, requested) == _HEAP_HEADER - 4,
              "requested is the word just before the user pointer");
static_assert(sizeof(heap_root) == 8);

static inline heap_block *heap_header(void *p) {
    return static_cast<heap_block *>(p) - 1;
}

// Ends the process through exit(1): a header or the free list is damaged. Out of line, so that
// a check costs the hot paths only a compare and a branch.
[[noreturn, gnu::cold]] void _heap_corrupt();

// The block size for a request of n bytes; a result below n means that it wrapped around.
static inline size_t block_size(size_t n) {
    // A sum that wraps gives a result below n. The few requests that wrap here but not when
    // rounding n + 40 ask for more than 2^32 - 120 bytes, which no block holds: they fail
    // either way.
    return (n + _HEAP_HEADER + _HEAP_STEP - 1) / _HEAP_STEP * _HEAP_STEP;
}

static inline heap_block *at(heap_block *blk, size_t offset) {
    return reinterpret_cast<heap_block *>(reinterpret_cast<char *>(blk) + offset);
}

// The free list and its index change together, through the four operations below and
// nowhere else: a change to one without the other would make first fit choose wrongly, and
// nothing would notice at once. A block's node sits at its end, so a block that takes over
// another's place and end (replace) keeps the node where it is.

// Only a block ahead of the whole list may lack free_prev.
static inline void head_check(const heap_root &root, const heap_block *blk) {
    if (root.free_list != blk) _heap_corrupt();
}

// blk, of at least 80 bytes, leaves the free list; a block off the list has null links.
static inline void free_unlink(heap_root &root, heap_block *blk) {
    ix_remove(node_of(blk));
    heap_block *fn = blk->free_next, *fp = blk->free_prev;
    if (fp) {
        fp->free_next = fn;
    } else {
        head_check(root, blk);
        root.free_list = fn;
    }
    if (fn) fn->free_prev = fp;
    blk->free_next = nullptr;
    blk->free_prev = nullptr;
}

// Whether a block that replaces another on the free list is smaller or larger than it.
enum class change { smaller, larger };

// blk, which ends where old ends and whose size is set, takes old's place on the free list.
static inline void free_replace(heap_root &root, heap_block *old, heap_block *blk, change c) {
    heap_block *fn = old->free_next, *fp = old->free_prev;
    if (fp) {
        fp->free_next = blk;
    } else {
        head_check(root, old);
        root.free_list = blk;
    }
    if (fn) fn->free_prev = blk;
    blk->free_next = fn;
    blk->free_prev = fp;
    old->free_next = nullptr;
    old->free_prev = nullptr;
    if (c == change::larger)
        ix_grown(node_of(blk), blk->size);
    else
        ix_shrunk(node_of(blk), blk->size);
}

// blk, whose size is set, joins the free list at its head. Only a tiny region, which serves
// no request, is pushed unindexed.
static inline void free_push(heap_root &root, heap_block *blk, bool index = true) {
    if (index) ix_push(root, blk, blk->size);
    heap_block *head = root.free_list;
    blk->free_prev = nullptr;
    blk->free_next = head;
    if (head) head->free_prev = blk;
    root.free_list = blk;
}

// The free block blk keeps its place on the list and grows at its top end to size bytes: its
// node moves to the new end.
static inline void free_grow(heap_block *blk, size_t size) {
    node *x = node_of(blk);
    blk->size = size;
    ix_move(x, blk, size);
}

// A free block that begins blk's region continues nothing, so it never merges backwards.
static inline bool mergeable(const heap_block *blk) {
    return blk && blk->used == 0 && blk->region_first == 0;
}

// Makes a free block of size bytes at offset into blk, linked in address order after blk and
// before after; the caller puts it on the free list.
static inline heap_block *split(heap_block *blk, size_t offset, size_t size, heap_block *after) {
    heap_block *tail = at(blk, offset);
    tail->region_first = 0;
    tail->size = size;
    tail->used = 0;
    tail->prev = blk;
    tail->next = after;
    if (after) after->prev = tail;
    blk->next = tail;
    blk->size = offset;
    return tail;
}

static inline void *heap_alloc(heap_root &root, size_t n, int owner) {
    size_t b = block_size(n);
    if (b < n) return nullptr;
    heap_block *blk = ix_first_fit(root, b);
    if (!blk) return nullptr;
    if (blk->used != 0) _heap_corrupt();

    size_t rest = blk->size - b;
    if (rest < _HEAP_STEP)
        free_unlink(root, blk);
    else
        free_replace(root, blk, split(blk, b, rest, blk->next), change::smaller);
    blk->used = _HEAP_USED;
    blk->owner = owner;
    blk->requested = n;
    return blk + 1;
}

// blk continues over next, its neighbour in address order, which leaves the address list.
static inline void absorb(heap_block *blk, heap_block *next) {
    heap_block *after = next->next;
    blk->next = after;
    if (after) after->prev = blk;
}

static inline void heap_release(heap_root &root, void *p) {
    heap_block *blk = heap_header(p);
    if (blk->used != _HEAP_USED) _heap_corrupt();
    blk->used = 0;

    heap_block *prev = blk->prev, *next = blk->next;
    bool forward = mergeable(next);
    if (blk->region_first == 0 && prev && prev->used == 0) {
        // prev keeps its place on the free list and grows over blk and perhaps next.
        size_t size = prev->size + blk->size;
        if (forward) {
            free_unlink(root, next);
            size += next->size;
            absorb(prev, next);
        } else {
            prev->next = next;
            if (next) next->prev = prev;
        }
        free_grow(prev, size);
    } else if (forward) {
        blk->size += next->size;
        free_replace(root, next, blk, change::larger);
        absorb(blk, next);
    } else {
        free_push(root, blk);
    }
}

static inline int heap_resize(heap_root &root, void *p, size_t n) {
    size_t b = block_size(n);
    if (b < n || !p) return -1;
    heap_block *blk = heap_header(p);
    if (blk->used != _HEAP_USED) _heap_corrupt();

    size_t size = blk->size;
    heap_block *next = blk->next;
    if (size < b) {
        if (!mergeable(next)) return -1;
        size_t c = size + next->size;
        if (c < b) return -1;
        if (c - b < _HEAP_STEP) {
            free_unlink(root, next);
            absorb(blk, next);
            blk->size = c;
        } else {
            free_replace(root, next, split(blk, b, c - b, next->next), change::smaller);
        }
    } else if (size - b >= _HEAP_STEP) {
        if (mergeable(next))
            free_replace(root, next, split(blk, b, size - b + next->size, next->next),
                         change::larger);
        else
            free_push(root, split(blk, b, size - b, next));
    }
    blk->requested = n;
    return 0;
}
