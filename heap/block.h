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

// The block size for a request of n bytes; a result below n means that it wrapped around.
static inline size_t block_size(size_t n) {
    // A sum that wraps gives a result below n. The few requests that wrap here but not when
    // rounding n + 40 ask for more than 2^32 - 120 bytes, which no block holds: they fail
    // either way.
    return (n + _HEAP_HEADER + _HEAP_STEP - 1) / _HEAP_STEP * _HEAP_STEP;
}

static inline heap_block *at(const heap_block *blk, size_t offset) {
    return reinterpret_cast<heap_block *>(addr(blk) + offset);
}

// A neighbour in address order read from a header, checked only so far that its header may
// be read: whether it is free decides what is done with it.
static inline heap_block *readable(heap_block *blk) {
    return present_header(blk) ? blk : nullptr;
}

// blk's next neighbour, which is about to be changed, checked: it must name blk in turn.
static inline heap_block *next_of(const heap_block *blk) {
    heap_block *next = blk->next;
    if (present_header(next)) check(next->prev == blk);
    return next;
}

// blk's size and its link to next, its readable neighbour, checked: next must name blk in
// turn and begin where the size says when it continues blk's region. A region's last block has
// no such witness: its end is only held within the span, and its size to at least a block's
// (every caller's block is in use, so never a tiny region), which keeps the node that a release
// writes at its end, and the bytes that realloc copies from it, from reaching below it.
static inline size_t checked_size(const heap_block *blk, const heap_block *next) {
    size_t size = blk->size;
    if (next && !next->region_first)
        check(at(blk, size) == next && next->prev == blk);
    else
        check((!next || next->prev == blk) && size >= _HEAP_STEP &&
              inside_node(node_at(blk, size)));
    return size;
}

// Whether blk, a readable neighbour, is free; a used word that is neither 0 nor the mark is
// damage.
static inline bool is_free(const heap_block *blk) {
    if (blk->used == 0) return true;
    check(blk->used == _HEAP_USED);
    return false;
}

// A free block that begins blk's region continues nothing, so it never merges backwards.
static inline bool mergeable(const heap_block *blk) {
    return blk && is_free(blk) && blk->region_first == 0;
}

// The free list and its index change together, through the four operations below and
// nowhere else: a change to one without the other would make first fit choose wrongly, and
// nothing would notice at once. A block's node sits at its end, so a block that takes over
// another's place and end (replace) keeps the node where it is. The free links are checked
// as the address links are: each neighbour on the list must name the block in turn.

// Only a block ahead of the whole list may lack free_prev.
static inline void head_check(const heap_root &root, const heap_block *blk) {
    check(root.free_list == blk);
}

static inline heap_block *free_next_of(const heap_block *blk) {
    heap_block *fn = blk->free_next;
    if (present_header(fn)) check(fn->free_prev == blk);
    return fn;
}

static inline heap_block *free_prev_of(const heap_root &root, const heap_block *blk) {
    heap_block *fp = blk->free_prev;
    if (present_header(fp))
        check(fp->free_next == blk);
    else
        head_check(root, blk);
    return fp;
}

// blk, a free block with the checked node x, leaves the free list; a block off the list has
// null links.
[[gnu::always_inline]] static inline void free_unlink(heap_root &root, heap_block *blk, node *x) {
    heap_block *fn = free_next_of(blk), *fp = free_prev_of(root, blk);
    ix_remove(x);
    if (fp)
        fp->free_next = fn;
    else
        root.free_list = fn;
    if (fn) fn->free_prev = fp;
    blk->free_next = nullptr;
    blk->free_prev = nullptr;
}

// Whether a block that replaces another on the free list is smaller or larger than it.
enum class change { smaller, larger };

// blk takes the place on the free list of old, a free block with the checked node x. blk will
// have size bytes and end where old ends, so x stays where it is. Called before blk's header
// is written, when blk is not old.
static inline void free_replace(heap_root &root, heap_block *old, node *x, heap_block *blk,
                                size_t size, change c) {
    heap_block *fn = free_next_of(old), *fp = free_prev_of(root, old);
    if (fp)
        fp->free_next = blk;
    else
        root.free_list = blk;
    if (fn) fn->free_prev = blk;
    old->free_next = nullptr;
    old->free_prev = nullptr;
    blk->free_next = fn;
    blk->free_prev = fp;
    if (c == change::larger)
        ix_grown(x, size);
    else
        ix_shrunk(x, size);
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

// The free block blk, whose header is checked and whose size is known to reach the next block,
// keeps its place on the list and grows at its top end to size bytes: its node moves to the new
// end. Its node lies within blk, so only what it carries needs a look.
static inline void free_grow(heap_block *blk, size_t size) {
    node *x = node_of(blk);
    check(x->size == blk->size);
    blk->size = size;
    ix_move(x, blk, size);
}

// Makes a free block of size bytes at offset into blk, linked in address order after blk and
// before after (checked); the caller puts it on the free list.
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

// blk continues over next, its neighbour in address order, which leaves the address list.
static inline void absorb(heap_block *blk, heap_block *next) {
    heap_block *after = next_of(next);
    blk->next = after;
    if (after) after->prev = blk;
}

// Serves n bytes from a block of b bytes, block_size(n), which did not wrap.
static inline void *heap_alloc_block(heap_root &root, size_t n, size_t b, int owner) {
    node *x;
    heap_block *blk = ix_first_fit(root, b, x);
    if (!blk) return nullptr;

    size_t rest = blk->size - b;
    if (rest < _HEAP_STEP) {
        free_unlink(root, blk, x);
    } else {
        free_replace(root, blk, x, at(blk, b), rest, change::smaller);
        split(blk, b, rest, next_of(blk));
    }
    blk->used = _HEAP_USED;
    blk->owner = owner;
    blk->requested = n;
    return blk + 1;
}

static inline void *heap_alloc(heap_root &root, size_t n, int owner) {
    size_t b = block_size(n);
    return b < n ? nullptr : heap_alloc_block(root, n, b, owner);
}

// Takes the header rather than the user pointer, so that only one of the two is held.
static inline void heap_release(heap_root &root, heap_block *blk) {
    check(blk->used == _HEAP_USED);
    heap_block *next = readable(blk->next);
    size_t size = checked_size(blk, next);
    blk->used = 0;

    bool forward = mergeable(next);
    heap_block *prev = blk->region_first ? nullptr : readable(blk->prev);
    if (prev && is_free(prev)) {
        // prev keeps its place on the free list and grows over blk and perhaps next.
        check(prev->next == blk && at(prev, prev->size) == blk);
        size += prev->size;
        if (forward) {
            size += next->size;
            free_unlink(root, next, checked_node(next));
            absorb(prev, next);
        } else {
            prev->next = next;
            if (next) next->prev = prev;
        }
        free_grow(prev, size);
    } else if (forward) {
        size += next->size;
        free_replace(root, next, checked_node(next), blk, size, change::larger);
        absorb(blk, next);
        blk->size = size;
    } else {
        free_push(root, blk);
    }
}

// No answer rests on an unchecked size: neither the -1 of a block that cannot grow in place,
// after which realloc copies from the block on the strength of its size, nor a 0 for a size
// that the block only seems to hold.
static inline int heap_resize(heap_root &root, void *p, size_t n) {
    size_t b = block_size(n);
    if (b < n || !p) return -1;
    heap_block *blk = heap_header(p);
    check(blk->used == _HEAP_USED);

    size_t size = blk->size;
    if (size < b) {
        heap_block *next = readable(blk->next);
        size_t c = checked_size(blk, next);
        if (!mergeable(next)) return -1;
        c += next->size;
        if (c < b) return -1;
        node *x = checked_node(next);
        if (c - b < _HEAP_STEP) {
            free_unlink(root, next, x);
            absorb(blk, next);
            blk->size = c;
        } else {
            free_replace(root, next, x, at(blk, b), c - b, change::smaller);
            split(blk, b, c - b, next_of(next));
        }
    } else if (size - b >= _HEAP_STEP) {
        heap_block *next = readable(blk->next);
        checked_size(blk, next);
        if (mergeable(next)) {
            size_t rest = size - b + next->size;
            free_replace(root, next, checked_node(next), at(blk, b), rest, change::larger);
            split(blk, b, rest, next_of(next));
        } else {
            free_push(root, split(blk, b, size - b, next));
        }
    } else if (at(blk, size) != blk->next) {
        // The size stays, and reaches the next block unless the block ends its region.
        checked_size(blk, readable(blk->next));
    }
    blk->requested = n;
    return 0;
}
