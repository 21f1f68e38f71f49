// The block manager: first fit along the free list, immediate merging with free address
// neighbours, constant-time release and resize.
#include <stdlib.h>
#include "block.h"

namespace {

inline heap_block *at(heap_block *b, unsigned int offset) {
    return reinterpret_cast<heap_block *>(reinterpret_cast<char *>(b) + offset);
}

// The checks end the process through exit, so that the streams are still flushed.
[[noreturn]] void corrupt() {
    exit(1);
}

// n + 40 rounded up to a multiple of 80; a result below n means the sum wrapped around.
inline unsigned int block_size(unsigned int n) {
    unsigned int t = n + (_HEAP_HEADER + _HEAP_STEP - 1);
    return t - t % _HEAP_STEP;
}

// A block without free_prev must be the head; anything else means the list is broken.
inline void head_check(const heap_root &root, const heap_block *b) {
    if (root.free_list != b) corrupt();
}

void unlink_free(heap_root &root, heap_block *b) {
    heap_block *fn = b->free_next, *fp = b->free_prev;
    if (fp) {
        fp->free_next = fn;
    } else {
        head_check(root, b);
        root.free_list = fn;
    }
    if (fn) fn->free_prev = fp;
}

void replace_free(heap_root &root, heap_block *old, heap_block *b) {
    heap_block *fn = old->free_next, *fp = old->free_prev;
    if (fp) {
        fp->free_next = b;
    } else {
        head_check(root, old);
        root.free_list = b;
    }
    if (fn) fn->free_prev = b;
    b->free_next = fn;
    b->free_prev = fp;
}

void push_free(heap_root &root, heap_block *b) {
    heap_block *head = root.free_list;
    b->free_prev = nullptr;
    b->free_next = head;
    if (head) head->free_prev = b;
    root.free_list = b;
}

// Takes `gone`, b's successor in address order, out of the address list.
inline void skip_next(heap_block *b, heap_block *gone) {
    heap_block *after = gone->next;
    b->next = after;
    if (after) after->prev = b;
}

// Makes a free header `offset` bytes into b, followed by `after` in address order, and cuts b
// down to `offset` bytes. The new block's free-list links are the caller's.
inline void carve(heap_block *b, unsigned int offset, unsigned int size, heap_block *after) {
    heap_block *t = at(b, offset);
    t->region_first = 0;
    t->size = size;
    t->used = 0;
    t->prev = b;
    t->next = after;
    if (after) after->prev = t;
    b->next = t;
    b->size = offset;
}

// A neighbour that a block may merge with: free and in the same region.
inline bool mergeable(const heap_block *b) {
    return b && !b->used && !b->region_first;
}

// The free list is changed before the address list, so that a failed head check ends the
// process with the address list still whole.
void release(heap_root &root, heap_block *b) {
    if (b->used != _HEAP_USED) corrupt();
    b->used = 0;
    heap_block *prev = b->prev;
    heap_block *next = b->next;
    bool back = !b->region_first && prev && !prev->used;
    bool forward = mergeable(next);
    if (forward) {
        if (back)
            unlink_free(root, next);
        else
            replace_free(root, next, b);
        next->free_next = nullptr;
        next->free_prev = nullptr;
    } else if (!back) {
        push_free(root, b);
    }
    if (back) {
        prev->size += b->size;
        skip_next(prev, b);
        b = prev; // keeps prev's place on the free list
    }
    if (forward) {
        b->size += next->size;
        skip_next(b, next);
    }
}

} // namespace

void _heap_add_region(heap_root *root, void *start, unsigned int length) {
    unsigned int skip = -reinterpret_cast<unsigned int>(start) & 7;
    heap_block *b = at(static_cast<heap_block *>(start), skip);
    length = (length - skip) & ~7u;

    heap_block *before = nullptr;
    for (heap_block *h = root->first; h && h <= b; h = h->next) before = h;
    heap_block *after = before ? before->next : root->first;
    b->prev = before;
    b->next = after;
    if (after) after->prev = b;
    if (before)
        before->next = b;
    else
        root->first = b;

    b->region_first = 1;
    b->size = length;
    b->used = 0;
    push_free(*root, b);
}

void *_heap_alloc(heap_root *root, unsigned int n, int owner) {
    unsigned int want = block_size(n);
    if (want < n) return nullptr;
    heap_block *b = root->free_list;
    while (b && b->size < want) b = b->free_next;
    if (!b) return nullptr;
    if (b->used) corrupt();

    unsigned int rest = b->size - want;
    if (rest < _HEAP_STEP) {
        unlink_free(*root, b);
    } else {
        replace_free(*root, b, at(b, want));
        carve(b, want, rest, b->next);
    }
    b->free_next = nullptr;
    b->free_prev = nullptr;
    b->used = _HEAP_USED;
    b->owner = owner;
    b->requested = n;
    return b + 1;
}

void _heap_release(heap_root *root, void *p) {
    release(*root, header_of(p));
}

// After a release the walk resumes at the block visited before it, whose successor is now the
// released block (free, so passed over) or whatever follows the merged area.
void _heap_release_owner(heap_root *root, int owner) {
    heap_block *before = nullptr;
    for (heap_block *b = root->first; b; b = b->next) {
        if (b->owner == owner && b->used) {
            release(*root, b);
            if (before) b = before;
        }
        before = b;
    }
}

unsigned int _heap_largest_free(const heap_root *root) {
    const heap_block *b = root->free_list;
    if (!b) return 0;
    unsigned int most = 0;
    for (; b; b = b->free_next)
        if (b->size > most) most = b->size;
    return most - _HEAP_HEADER;
}

unsigned int _heap_total_free(const heap_root *root) {
    unsigned int sum = 0;
    for (const heap_block *b = root->free_list; b; b = b->free_next)
        if (b->size) sum += b->size - _HEAP_HEADER;
    return sum;
}

int _heap_resize(heap_root *root, void *p, unsigned int n) {
    unsigned int want = block_size(n);
    if (want < n || !p) return -1;
    heap_block *b = header_of(p);
    if (b->used != _HEAP_USED) corrupt();

    unsigned int size = b->size;
    if (size < want) {
        heap_block *next = b->next;
        if (!mergeable(next)) return -1;
        unsigned int both = size + next->size;
        if (both < want) return -1;
        // Compared as a difference, so that no sum can wrap around.
        if (both - want < _HEAP_STEP) {
            unlink_free(*root, next);
            skip_next(b, next);
            b->size = both;
        } else {
            heap_block *after = next->next;
            replace_free(*root, next, at(b, want));
            carve(b, want, both - want, after);
        }
    } else if (size - want >= _HEAP_STEP) {
        heap_block *after = b->next;
        heap_block *tail = at(b, want);
        unsigned int rest = size - want;
        if (mergeable(after)) {
            rest += after->size;
            heap_block *gone = after;
            after = after->next;
            replace_free(*root, gone, tail);
        } else {
            push_free(*root, tail);
        }
        carve(b, want, rest, after);
    }
    b->requested = n;
    return 0;
}
