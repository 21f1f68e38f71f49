// The block manager's core: first fit along a free list ordered by recency, splitting in steps
// of 80 bytes and merging with free address neighbours at once, so that release and in-place
// resize never search. The first fit is found through an index over the free list (below)
// rather than by walking it. Inline, so that malloc, free and realloc run it without a call;
// the _heap_ functions in block.cpp are the same operations for any root.
#pragma once

#include <stddef.h>
#include <velt/heap.h>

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

// Only a block ahead of the whole list may lack free_prev.
static inline void head_check(const heap_root &root, const heap_block *blk) {
    if (root.free_list != blk) _heap_corrupt();
}

static inline void unlink_free(heap_root &root, heap_block *blk) {
    heap_block *fn = blk->free_next, *fp = blk->free_prev;
    if (fp) {
        fp->free_next = fn;
    } else {
        head_check(root, blk);
        root.free_list = fn;
    }
    if (fn) fn->free_prev = fp;
}

static inline void replace_free(heap_root &root, heap_block *old, heap_block *blk) {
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
}

static inline void push_free(heap_root &root, heap_block *blk) {
    heap_block *head = root.free_list;
    blk->free_prev = nullptr;
    blk->free_next = head;
    if (head) head->free_prev = blk;
    root.free_list = blk;
}

// The index: a treap in free-list order over the blocks of at least 80 bytes, whose nodes sit
// in the last bytes of their blocks, so that a split, which hands out a block's low end, leaves
// the node where it is. Every change of the free list is mirrored here: a push inserts at the
// left end, an unlink removes, a replacement or a change of size keeps the node's place, and
// only a block that grows at its top end (a backward merge) moves its node. The maxima are
// raised at once when a block grows, but left as they are when one shrinks or leaves: a search
// led into a subtree by a stale max lowers it on the way out: shrinking costs nothing, and a
// search pays a step for each max it lowers. Nothing outside the free blocks is needed: the
// tree is entered at its leftmost node, found from free_list, and climbed through the parent
// links.
using node = _heap_node;

static_assert(sizeof(node) <= _HEAP_STEP - _HEAP_HEADER, "a node fits in the smallest block");
static_assert(sizeof(node) % 8 == 0, "a node at a block's end stays 8-aligned");

// A free block below 80 bytes can only be a tiny region, which serves no request and never
// merges, so it stays out of the index.
static inline bool indexed(size_t size) {
    return size >= _HEAP_STEP;
}

static inline node *node_at(heap_block *blk, size_t size) {
    return reinterpret_cast<node *>(reinterpret_cast<char *>(blk) + size) - 1;
}

static inline node *node_of(heap_block *blk) {
    return node_at(blk, blk->size);
}

static inline heap_block *block_of(node *x) {
    return reinterpret_cast<heap_block *>(reinterpret_cast<char *>(x + 1) - x->size);
}

static inline node *leftmost(const heap_root &root) {
    heap_block *blk = root.free_list;
    while (blk && !indexed(blk->size)) blk = blk->free_next;
    return blk ? node_of(blk) : nullptr;
}

// A hash of the node's address: random enough to keep the treap balanced, and free of state.
static inline unsigned int priority(const node *x) {
    unsigned int h = static_cast<unsigned int>(reinterpret_cast<__UINTPTR_TYPE__>(x));
    h *= 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    return h ^ (h >> 13);
}

static inline size_t subtree_max(size_t size, const node *l, const node *r) {
    if (l && l->max > size) size = l->max;
    if (r && r->max > size) size = r->max;
    return size;
}

// After a block in x's subtree grew to size bytes.
static inline void ix_raised(node *x, size_t size) {
    for (; x && x->max < size; x = x->parent) x->max = size;
}

// Hangs c where x hung below p.
static inline void ix_relink(node *p, node *x, node *c) {
    if (!p) return;
    if (p->left == x)
        p->left = c;
    else
        p->right = c;
}

// The first node of top's subtree with a block of at least b bytes, given that top's max
// promises one. A max may be stale: when a subtree turns out to hold no such block, its max is
// lowered below b on the way back up.
static inline node *ix_descend(node *top, size_t b) {
    node *x = top;
    for (;;) {
        node *l = x->left;
        if (l && l->max >= b) {
            x = l;
            continue;
        }
        for (;;) {
            if (x->size >= b) return x;
            node *r = x->right;
            if (r && r->max >= b) {
                x = r;
                break;
            }
            // Nothing here or below: back up past every subtree that is now searched.
            node *p;
            bool from_left;
            do {
                x->max = subtree_max(x->size, x->left, x->right);
                if (x == top) return nullptr;
                p = x->parent;
                from_left = p->left == x;
                x = p;
            } while (!from_left);
        }
    }
}

// The first node in list order of a block of at least b bytes: up the left spine from the
// leftmost node, checking each node and then its right subtree.
static inline node *ix_find(const heap_root &root, size_t b) {
    for (node *x = leftmost(root); x; x = x->parent) {
        if (x->size >= b) return x;
        node *r = x->right;
        if (r && r->max >= b)
            if (node *y = ix_descend(r, b)) return y;
    }
    return nullptr;
}

// Inserts the block of size bytes at the left end, before it is pushed on the free list. The
// new node goes onto the left spine above the nodes of lower priority, which become its right
// subtree in the order they had: what rotating it up past them one by one would give.
static inline void ix_push(const heap_root &root, heap_block *blk, size_t size) {
    node *x = node_at(blk, size), *below = nullptr, *above = leftmost(root);
    unsigned int prio = priority(x);
    while (above && above->prio < prio) {
        below = above;
        above = above->parent;
    }
    x->left = nullptr;
    x->right = below;
    x->parent = above;
    x->size = size;
    x->max = below && below->max > size ? below->max : size;
    x->prio = prio;
    if (below) below->parent = x;
    if (above) {
        above->left = x;
        ix_raised(above, size);
    }
}

// Removes x: rotated down below the child of higher priority until it has at most one child,
// which then takes its place.
static inline void ix_remove(node *x) {
    node *l = x->left, *r = x->right, *p = x->parent;
    while (l && r) {
        node *up, *b;
        if (l->prio > r->prio) {
            up = l;
            b = l->right;
            x->left = b;
            l->right = x;
            l = b;
        } else {
            up = r;
            b = r->left;
            x->right = b;
            r->left = x;
            r = b;
        }
        if (b) b->parent = x;
        ix_relink(p, x, up);
        up->parent = p;
        up->max = x->max;
        p = up;
    }
    node *c = l ? l : r;
    if (c) c->parent = p;
    ix_relink(p, x, c);
}

// x's block now ends elsewhere: its node moves to the new end and takes the new size.
static inline node *ix_move(node *x, heap_block *blk, size_t size) {
    node *y = node_at(blk, size);
    y->left = x->left;
    y->right = x->right;
    y->parent = x->parent;
    y->prio = x->prio;
    y->max = x->max;
    y->size = size;
    if (y->left) y->left->parent = y;
    if (y->right) y->right->parent = y;
    ix_relink(y->parent, x, y);
    ix_raised(y, size);
    return y;
}

// x's block shrank to size bytes and keeps its place. The maxima above it are left as they
// are: too high, which costs a search at most a detour that lowers them.
static inline void ix_shrunk(node *x, size_t size) {
    x->size = size;
}

// x's block grew to size bytes and keeps its place.
static inline void ix_grown(node *x, size_t size) {
    x->size = size;
    ix_raised(x, size);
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
    node *x = ix_find(root, b);
    if (!x) return nullptr;
    heap_block *blk = block_of(x);
    if (blk->used != 0) _heap_corrupt();

    size_t rest = blk->size - b;
    if (rest < _HEAP_STEP) {
        unlink_free(root, blk);
        ix_remove(x);
    } else {
        replace_free(root, blk, at(blk, b));
        split(blk, b, rest, blk->next);
        ix_shrunk(x, rest);
    }
    blk->free_next = nullptr;
    blk->free_prev = nullptr;
    blk->used = _HEAP_USED;
    blk->owner = owner;
    blk->requested = n;
    return blk + 1;
}

static inline void heap_release(heap_root &root, void *p) {
    heap_block *blk = heap_header(p);
    if (blk->used != _HEAP_USED) _heap_corrupt();
    blk->used = 0;

    heap_block *prev = blk->prev, *next = blk->next;
    bool forward = mergeable(next);
    if (blk->region_first == 0 && prev && prev->used == 0) {
        // prev keeps its place on the free list and grows over blk and perhaps next; its node
        // moves to the new end, where next's was.
        node *x = node_of(prev);
        size_t size = prev->size + blk->size;
        if (forward) {
            unlink_free(root, next);
            ix_remove(node_of(next));
            size += next->size;
            next->free_next = nullptr;
            next->free_prev = nullptr;
            next = next->next;
        }
        prev->size = size;
        prev->next = next;
        if (next) next->prev = prev;
        ix_move(x, prev, size);
    } else if (forward) {
        // next's node, at the common end, stays.
        node *x = node_of(next);
        replace_free(root, next, blk);
        blk->size += next->size;
        heap_block *after = next->next;
        next->free_next = nullptr;
        next->free_prev = nullptr;
        blk->next = after;
        if (after) after->prev = blk;
        ix_grown(x, blk->size);
    } else {
        ix_push(root, blk, blk->size);
        push_free(root, blk);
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
        node *x = node_of(next);
        if (c - b < _HEAP_STEP) {
            unlink_free(root, next);
            ix_remove(x);
            blk->size = c;
            blk->next = next->next;
            if (blk->next) blk->next->prev = blk;
        } else {
            replace_free(root, next, at(blk, b));
            split(blk, b, c - b, next->next);
            ix_shrunk(x, c - b);
        }
    } else if (size - b >= _HEAP_STEP) {
        if (mergeable(next)) {
            node *x = node_of(next);
            size_t rest = size - b + next->size;
            replace_free(root, next, at(blk, b));
            split(blk, b, rest, next->next);
            ix_grown(x, rest);
        } else {
            heap_block *tail = split(blk, b, size - b, next);
            ix_push(root, tail, size - b);
            push_free(root, tail);
        }
    }
    blk->requested = n;
    return 0;
}
