// What the block manager and the allocation functions share about a block.
#pragma once

#include <stddef.h>
#include <velt/heap.h>

static_assert(sizeof(heap_root) == 8, "heap_root is two words");
static_assert(sizeof(heap_block) == _HEAP_HEADER, "the block header is ten words");
static_assert(offsetof(heap_block, next) == 0 && offsetof(heap_block, prev) == 4 &&
                  offsetof(heap_block, free_next) == 8 && offsetof(heap_block, free_prev) == 12 &&
                  offsetof(heap_block, region_first) == 16 && offsetof(heap_block, size) == 20 &&
                  offsetof(heap_block, used) == 24 && offsetof(heap_block, owner) == 28 &&
                  offsetof(heap_block, reserved) == 32,
              "header fields in their documented order");
// realloc and free read the requested size from the word just before the user pointer.
static_assert(offsetof(heap_block, requested) == _HEAP_HEADER - 4,
              "requested is the last word of the header");
static_assert(_HEAP_STEP % 8 == 0, "every split keeps headers 8-aligned");

static inline heap_block *header_of(void *p) {
    return static_cast<heap_block *>(p) - 1;
}
