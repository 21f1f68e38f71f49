// The index over the free list that finds the first fit without walking the list. Only the
// free list's operations in block.h change it, each together with the list itself.
#pragma once

#include <stddef.h>
#include <velt/heap.h>
#include "check.h"

// The index: a treap in free-list order over the blocks of at least 80 bytes, whose nodes sit
// in the last bytes of their blocks, so that a split, which hands out a block's low end, leaves
// the node where it is. Every change of the free list is mirrored here: a push inserts at the
// left end, an unlink removes, a replacement or a change of size keeps the node's place, and
// only a block that grows at its top end (a backward merge) moves its node. The maxima are
// raised at once when a block grows, but left as they are when one shrinks or leaves: a search
// led into a subtree by a stale max lowers it on the way out: shrinking costs nothing, and a
// search pays a step for each max it lowers. Nothing outside the free blocks is needed: the
// tree is entered at its leftmost node, found from free_list, and climbed through the parent
// links. Every link is checked before it is followed (check.h): a child must name its parent,
// a parent must hold the node as a child, a node must carry its block's size, and the leftmost
// node, where every walk begins, has no left child, so that a climb up the left spine, each
// node the left child of the next, can never come round again.
using node = _heap_node;

static_assert(sizeof(node) <= _HEAP_STEP - _HEAP_HEADER, "a node fits in the smallest block");
static_assert(sizeof(node) % 8 == 0, "a node at a block's end stays 8-aligned");

// A free block below 80 bytes can only be a tiny region, which serves no request and never
// merges, so it stays out of the index.
static inline bool indexed(size_t size) {
    return size >= _HEAP_STEP;
}

static inline node *node_at(const heap_block *blk, size_t size) {
    return reinterpret_cast<node *>(addr(blk) + size) - 1;
}

static inline node *node_of(heap_block *blk) {
    return node_at(blk, blk->size);
}

// The node of blk, a free block of at least 80 bytes whose header is checked.
static inline node *checked_node(heap_block *blk) {
    node *x = node_of(blk);
    check(inside_node(x) && x->size == blk->size);
    return x;
}

// The free block of x, a checked node.
static inline heap_block *checked_block(node *x) {
    auto blk = reinterpret_cast<heap_block *>(reinterpret_cast<char *>(x + 1) - x->size);
    check(inside_header(blk) && blk->size == x->size && blk->used == 0);
    return blk;
}

// A link read from a node, checked only so far that it may be read through: a search reads a
// child's max before it decides to enter it.
static inline node *readable(node *c) {
    return present_node(c) ? c : nullptr;
}

// c, x's readable child, which a search enters.
static inline node *enter(const node *x, node *c) {
    check(c->parent == x);
    return c;
}

// x's child c (x->left or x->right), checked.
static inline node *child(const node *x, node *c) {
    if (present_node(c)) check(c->parent == x);
    return c;
}

static inline node *left_of(const node *x) {
    return child(x, x->left);
}

static inline node *right_of(const node *x) {
    return child(x, x->right);
}

// x's parent, checked.
static inline node *parent_of(const node *x) {
    node *p = x->parent;
    if (present_node(p)) check(p->left == x || p->right == x);
    return p;
}

// The parent of x, a node on the left spine.
static inline node *spine_parent(const node *x) {
    node *p = x->parent;
    if (present_node(p)) check(p->left == x);
    return p;
}

// The first indexed block of the free list, whose node is the leftmost: checked, with its node,
// which has no left child.
static inline heap_block *first_indexed(const heap_root &root) {
    heap_block *blk = root.free_list;
    while (blk && !indexed(blk->size)) {
        // Only a tiny region, free, is left out of the index.
        check(blk->region_first == 1 && blk->used == 0);
        heap_block *next = blk->free_next;
        if (present_header(next)) check(next->free_prev == blk);
        blk = next;
    }
    if (blk) check(!checked_node(blk)->left);
    return blk;
}

static inline node *leftmost(const heap_root &root) {
    heap_block *blk = first_indexed(root);
    return blk ? node_of(blk) : nullptr;
}

// A node's priority, given when it is pushed: the power of two of its block's size in the top
// five bits, and below them a hash of the node's address, random enough to keep the blocks of
// each power of two balanced among themselves, and free of state. Larger blocks thus sit nearer
// the root, so that a search climbing the left spine meets large blocks early and finds fewer
// subtrees that promise a fit and hold none; how many powers of two there are bounds what this
// adds to the depth. Only the shape rests on it, never an answer: a block that later grows or
// shrinks keeps its priority, and every search goes by the sizes and maxima alone.
static inline unsigned int priority(const node *x, size_t size) {
    unsigned int h = static_cast<unsigned int>(reinterpret_cast<__UINTPTR_TYPE__>(x));
    h *= 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    return (31u - __builtin_clz(size)) << 27 | h >> 5;
}

static inline size_t subtree_max(size_t size, const node *l, const node *r) {
    if (l && l->max > size) size = l->max;
    if (r && r->max > size) size = r->max;
    return size;
}

// After a block in x's subtree, x checked, grew to size bytes.
static inline void ix_raised(node *x, size_t size) {
    for (; x && x->max < size; x = parent_of(x)) x->max = size;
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
// lowered below b on the way back up, where every node has been reached through checked links.
static inline node *ix_descend(node *top, size_t b) {
    node *x = top;
    for (;;) {
        node *l = readable(x->left);
        if (l && l->max >= b) {
            x = enter(x, l);
            continue;
        }
        for (;;) {
            if (x->size >= b) return x;
            node *r = readable(x->right);
            if (r && r->max >= b) {
                x = enter(x, r);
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

// The free block that first fit chooses for a block of b bytes, or null, and in x its node: up
// the left spine from the leftmost node, checking each node and then its right subtree. The
// leftmost node's block is checked on the way in, so only a block found further on is checked
// from its node.
static inline heap_block *ix_first_fit(const heap_root &root, size_t b, node *&x) {
    heap_block *blk = first_indexed(root);
    if (!blk) return nullptr;
    node *s = node_of(blk);
    if (s->size >= b) {
        check(blk->used == 0);
        x = s;
        return blk;
    }
    for (;;) {
        node *r = readable(s->right);
        if (r && r->max >= b)
            if (node *y = ix_descend(enter(s, r), b)) return checked_block(x = y);
        if (!(s = spine_parent(s))) return nullptr;
        if (s->size >= b) return checked_block(x = s);
    }
}

// Inserts the block of size bytes at the left end, before it is pushed on the free list. The
// new node goes onto the left spine above the nodes of lower priority, which become its right
// subtree in the order they had: what rotating it up past them one by one would give.
static inline void ix_push(const heap_root &root, heap_block *blk, size_t size) {
    node *x = node_at(blk, size), *below = nullptr, *above = leftmost(root);
    unsigned int prio = priority(x, size);
    while (above && above->prio < prio) {
        below = above;
        above = spine_parent(above);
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
// which then takes its place. x is checked.
static inline void ix_remove(node *x) {
    node *l = left_of(x), *r = right_of(x), *p = parent_of(x);
    while (l && r) {
        node *up, *b;
        if (l->prio > r->prio) {
            up = l;
            b = right_of(l);
            x->left = b;
            l->right = x;
            l = b;
        } else {
            up = r;
            b = left_of(r);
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

// x's block now ends elsewhere: its node moves to the new end and takes the new size. x is
// checked.
static inline node *ix_move(node *x, heap_block *blk, size_t size) {
    node *l = left_of(x), *r = right_of(x), *p = parent_of(x);
    node *y = node_at(blk, size);
    y->left = l;
    y->right = r;
    y->parent = p;
    y->prio = x->prio;
    y->max = x->max;
    y->size = size;
    if (y->left) y->left->parent = y;
    if (y->right) y->right->parent = y;
    ix_relink(y->parent, x, y);
    ix_raised(y, size);
    return y;
}

// x's block shrank to size bytes and still ends where it did, so the node keeps its place.
// The maxima above it are left too high, which costs a search at most a detour that lowers
// them.
static inline void ix_shrunk(node *x, size_t size) {
    x->size = size;
}

// x's block grew to size bytes and still ends where it did.
static inline void ix_grown(node *x, size_t size) {
    x->size = size;
    ix_raised(x, size);
}

