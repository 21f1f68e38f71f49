// malloc, calloc, realloc and free: front ends over the block manager on _heap_main, whose one
// region is the static arena, handed over by the first malloc that finds the heap empty.
#include <stdlib.h>
#include <string.h>
#include "block.h"

// The arena (arena.cpp, or the program's own size) is aligned to 16, which makes every user
// pointer of the main heap (arena + 48 + 80k) a multiple of 16, more than the 8 that malloc
// promises.
char *_heap_arena_ptr = _heap_arena;

static inline size_t limit() {
    return reinterpret_cast<size_t>(_heap_limit);
}

void *_heap_get_arena(size_t) {
    return _heap_arena_ptr;
}

// The first use, kept out of malloc's own path. It asks again through malloc, which now finds
// the region, so that no second copy of the allocation is linked.
[[gnu::noinline]] static void *hand_over(size_t n) {
    auto arena = static_cast<char *>(_heap_get_arena(limit()));
    if (!arena) return nullptr;
    // 4 bytes in: the manager aligns the start up to arena + 8, so that every header lies 8
    // bytes past a multiple of 16 and every user pointer, 40 bytes on, on one (arena + 48 the
    // first); blocks step by 80, a multiple of 16.
    _heap_add_region(&_heap_main, arena + 4, limit());
    return malloc(n);
}

void *malloc(size_t n) {
    if (n > limit()) return nullptr;
    // The limit lies far enough below 2^32 that the block size does not wrap.
    if (void *p = heap_alloc_block(_heap_main, n, block_size(n), 0)) return p;
    // No second region is ever added: once the arena is in, a failure means it is full.
    if (_heap_main.first) return nullptr;
    return hand_over(n);
}

void *calloc(size_t count, size_t size) {
    size_t total;
    if (__builtin_mul_overflow(count, size, &total)) return nullptr;
    void *p = malloc(total);
    if (p) memset(p, 0, total);
    return p;
}

void *realloc(void *p, size_t n) {
    if (n == 0) {
        free(p);
        return nullptr;
    }
    if (heap_resize(_heap_main, p, n) == 0) return p;
    void *q = malloc(n);
    if (!q) return nullptr;
    if (p) {
        // With q in hand, n was no wrapping size, so the -1 came from a block that could not
        // grow, whose size heap_resize checked: the copy stays within the block.
        heap_block *blk = heap_header(p);
        size_t old = blk->requested;
        check(old <= blk->size - _HEAP_HEADER);
        memcpy(q, p, old < n ? old : n);
        free(p);
    }
    return q;
}

// A requested size above the limit marks a pointer that malloc cannot have made.
void free(void *p) {
    if (!p || heap_header(p)->requested > limit()) return;
    heap_release(_heap_main, heap_header(p));
}
