// malloc, calloc, realloc and free over the static arena, which the first malloc hands to the
// block manager as _heap_main's only region.
#include <stdlib.h>
#include <string.h>
#include "block.h"

alignas(8) char _heap_arena[_HEAP_ARENA_SIZE];
char *_heap_arena_ptr = _heap_arena;

// The region starts 4 bytes in; aligned to 8 it begins at arena + 8 and holds 29,999,992 bytes.
constexpr unsigned int region_offset = 4;

void *_heap_get_arena(size_t) {
    return _heap_arena_ptr;
}

void *malloc(size_t n) {
    if (n > _HEAP_LIMIT) return nullptr;
    if (void *p = _heap_alloc(&_heap_main, n, 0)) return p;
    if (_heap_main.first) return nullptr;
    char *arena = static_cast<char *>(_heap_get_arena(_HEAP_LIMIT));
    if (!arena) return nullptr;
    _heap_add_region(&_heap_main, arena + region_offset, _HEAP_LIMIT);
    return _heap_alloc(&_heap_main, n, 0);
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
    if (_heap_resize(&_heap_main, p, n) == 0) return p;
    void *q = malloc(n);
    if (!q) return nullptr;
    if (p) {
        size_t old = header_of(p)->requested;
        memcpy(q, p, old < n ? old : n);
        free(p);
    }
    return q;
}

// No block of malloc's has a requested size above the limit, so such a word marks a pointer
// that is not the heap's.
void free(void *p) {
    if (!p || header_of(p)->requested > _HEAP_LIMIT) return;
    _heap_release(&_heap_main, p);
}
