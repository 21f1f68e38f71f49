/* malloc, calloc, realloc and free over the static arena, from the first allocation of the
   process on. */
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>
#include "check.h"
#include "walk.h"

static struct region arena;

#define VALID() HEAP_VALID(&_heap_main, &arena, 1)

static long off(const void *p) {
    return (const char *)p - _heap_arena;
}

/* The heap as it is after the hand-over: one free block over the whole region. */
static int whole(void) {
    heap_block *b = (heap_block *)(_heap_arena + 8);
    return _heap_main.first == b && _heap_main.free_list == b && b->next == 0 &&
           b->size == 29999992 && b->used == 0;
}

static void test_first(void) {
    char *p, *q;
    CHECK(_heap_arena_ptr == _heap_arena);
    CHECK(_heap_get_arena(12345) == _heap_arena);
    CHECK((unsigned long)_heap_arena % 16 == 0);

    /* too large: refused before the arena is handed over */
    CHECK(malloc(30000001) == 0);
    CHECK(_heap_main.first == 0 && _heap_main.free_list == 0);

    p = malloc(10);
    q = malloc(20);
    CHECK_INT(off(p), 48);
    CHECK((unsigned long)p % 16 == 0);
    CHECK_INT(off(q), 128);
    CHECK_INT(header(p)->size, 80);
    CHECK_INT(header(q)->requested, 20);
    CHECK_INT(header(q)->owner, 0);
    VALID();
    free(q);
    free(p);
    CHECK(whole());

    /* passes the limit, but its 30,000,080-byte block does not fit */
    CHECK(malloc(30000000) == 0);
    CHECK(whole());

    /* zero bytes: distinct 80-byte blocks */
    p = malloc(0);
    q = malloc(0);
    CHECK(p != 0 && q != 0);
    CHECK_INT(q - p, 80);
    free(p);
    free(q);
    CHECK(whole());
}

static void test_free(void) {
    /* a word above the limit before the pointer marks memory that is not the heap's */
    static unsigned int foreign[10 + 4];
    char *p = malloc(10);
    foreign[9] = 30000001;
    free(0);
    free(&foreign[10]);
    foreign[9] = 0xffffffffu;
    free(&foreign[10]);
    CHECK_INT(header(p)->used, _HEAP_USED);
    VALID();
    free(p);
    CHECK(whole());
}

static void test_calloc(void) {
    static const struct {
        size_t count, size;
    } wraps[] = {
        {65536, 65537},   /* wraps to 65536, which would fit */
        {2, 0x80000008u}, /* wraps to 16 */
        {0x80000001u, 2},     {0xffffffffu, 0xffffffffu},
        {0x10000000u, 0x10u}, /* exactly 2 to the 32nd */
    };
    size_t i;
    char *p;

    /* the block comes back dirty from a free, and calloc clears it */
    p = malloc(40);
    memset(p, 0xff, 40);
    free(p);
    p = calloc(3, 5);
    CHECK_INT(off(p), 48);
    CHECK((unsigned long)p % 16 == 0);
    CHECK_INT(header(p)->requested, 15);
    CHECK_MEM(p, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 15);
    free(p);
    p = calloc(40, 1);
    CHECK_MEM(p, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
              40);
    free(p);

    for (i = 0; i < sizeof wraps / sizeof wraps[0]; ++i) {
        CHECK_INT_CASE("calloc product beyond 32 bits", calloc(wraps[i].count, wraps[i].size) == 0,
                       1);
        CHECK_INT_CASE("calloc product beyond 32 bits", whole(), 1);
    }
    CHECK(calloc(1, 30000001) == 0);
    CHECK(calloc(30000001, 1) == 0);
    CHECK(calloc(65535, 65537) == 0); /* 0xffffffff: fits in 32 bits, far above the limit */
    CHECK(whole());

    p = calloc(0, 7);
    CHECK(p != 0);
    CHECK_INT(header(p)->requested, 0);
    free(p);
    CHECK(whole());
}

static void test_realloc(void) {
    char *p, *q, *g, *r;

    p = realloc(0, 10);
    CHECK_INT(off(p), 48);
    CHECK((unsigned long)p % 16 == 0);
    CHECK_INT(header(p)->requested, 10);
    memcpy(p, "abcdefghij", 10);
    g = malloc(10); /* keeps p from growing in place */

    /* within the block and shrinking: in place */
    CHECK(realloc(p, 30) == p);
    CHECK_INT(header(p)->requested, 30);
    CHECK(realloc(p, 5) == p);
    CHECK_INT(header(p)->requested, 5);
    CHECK_MEM(p, "abcdefghij", 10);

    /* refused: the old block stays as it was */
    CHECK(realloc(p, 30000001) == 0);
    CHECK(realloc(p, 29999881) == 0);
    CHECK_INT(header(p)->used, _HEAP_USED);
    CHECK_INT(header(p)->requested, 5);
    CHECK_MEM(p, "abcdefghij", 10);
    VALID();

    /* moving copies the old requested 5 bytes and no more, then frees the old block */
    r = malloc(200);
    memset(r, '#', 200);
    free(r); /* the first fit for the move, dirty */
    q = realloc(p, 100);
    CHECK(q == r);
    CHECK_MEM(q, "abcde#####", 10);
    CHECK_INT(header(q)->requested, 100);
    CHECK_INT(header(p)->used, 0);
    CHECK(_heap_main.free_list == header(p));
    VALID();

    /* growing into the free block behind it: in place */
    memcpy(q, "0123456789", 10);
    CHECK(realloc(q, 1000) == q);
    CHECK_INT(header(q)->size, 1040);
    CHECK_MEM(q, "0123456789", 10);
    VALID();

    /* zero bytes: freed, null */
    CHECK(realloc(q, 0) == 0);
    CHECK_INT(header(q)->used, 0);
    CHECK(realloc(0, 0) == 0);
    free(g);
    CHECK(whole());
}

int main(void) {
    arena.start = _heap_arena + 8;
    arena.length = 29999992;
    test_first();
    test_free();
    test_calloc();
    test_realloc();
    return check_done();
}
