/* The size limits of a fresh heap, and the hand-over of the arena when the first request does
   not fit or there is no arena. */
#include <stdlib.h>
#include <velt/heap.h>
#include "check.h"
#include "walk.h"

int main(void) {
    struct region arena;
    heap_block *region = (heap_block *)(_heap_arena + 8);
    char *p;
    arena.start = _heap_arena + 8;
    arena.length = 29999992;

    /* no arena: nothing to hand over */
    _heap_arena_ptr = 0;
    CHECK(malloc(10) == 0);
    CHECK(_heap_main.first == 0);
    _heap_arena_ptr = _heap_arena;

    /* the first request does not fit, but the arena is handed over all the same */
    CHECK(malloc(29999881) == 0);
    CHECK(_heap_main.first == region && _heap_main.free_list == region);
    CHECK_INT(region->size, 29999992);
    CHECK_INT(_heap_largest_free(&_heap_main), 29999952);
    CHECK_INT(_heap_total_free(&_heap_main), 29999952);

    /* the largest request takes the whole region, and nothing else fits: no second region */
    p = malloc(29999880);
    CHECK_INT(p - _heap_arena, 48);
    CHECK_INT(header(p)->size, 29999992);
    CHECK(malloc(0) == 0);
    CHECK(_heap_main.first == region && region->next == 0);
    HEAP_VALID(&_heap_main, &arena, 1);
    free(p);
    CHECK(_heap_main.free_list == region && region->size == 29999992);
    HEAP_VALID(&_heap_main, &arena, 1);
    return check_done();
}
