// What the block manager checks before it follows or changes a link. Headers lie open to a
// program that writes past the end of a block, and the index's nodes, in the last bytes of
// free blocks, to one that writes into a block after freeing it. So every pointer read from a
// header or a node is checked before anything is read or written through it: it must lie
// within the span of the regions, and the record it names must name the block or node it came
// from in turn (or, for a size, the next block must begin where the size says). A failed check
// ends the process through exit(1) before the manager has written through a damaged link.
#pragma once

#include <velt/heap.h>

// Ends the process through exit(1): a header, the free list or the index is damaged. Out of
// line, so that a check costs the hot paths only a compare and a branch.
[[noreturn, gnu::cold]] void _heap_corrupt();

static inline void check(bool sound) {
    if (!sound) [[unlikely]]
        _heap_corrupt();
}

using addr_t = __UINTPTR_TYPE__;

static inline addr_t addr(const void *p) {
    return reinterpret_cast<addr_t>(p);
}

// A link lies within the span when it is at least _start, the entry point in the program's
// code, and its record ends at most where the highest region of any root does. Everything from
// the code through the data to the end of the arena is mapped, so a link that passes can be
// read without a fault (for a root with a region beyond the program's data, on its stack say,
// the span also takes in the gap below that region). One bound is a constant, so that a check
// is one compare with one variable.
extern "C" char _start[];

struct heap_span {
    addr_t headers; // the largest offset from _start of a header within the span
    addr_t nodes;   // and of a node
};

extern heap_span _heap_span;

static inline bool inside(const void *p, addr_t room) {
    return addr(p) - addr(_start) <= room;
}

static inline bool inside_header(const heap_block *blk) {
    return inside(blk, _heap_span.headers);
}

static inline bool inside_node(const _heap_node *x) {
    return inside(x, _heap_span.nodes);
}

// Whether p, a link that may be null, names a record within the span. Null lies outside the
// span, so the one compare that admits a sound link also sends null the rare way, where a
// second look tells it from damage.
static inline bool present(const void *p, addr_t room) {
    if (inside(p, room)) [[likely]] {
        if (!p) __builtin_unreachable(); // the span begins at _start, above null
        return true;
    }
    check(!p);
    return false;
}

static inline bool present_header(const heap_block *blk) {
    return present(blk, _heap_span.headers);
}

static inline bool present_node(const _heap_node *x) {
    return present(x, _heap_span.nodes);
}
