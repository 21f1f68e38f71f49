/* velt's block manager and the storage behind malloc. Every operation works on a root that the
   caller owns, so a program may run heaps of its own over memory it hands in; malloc and its
   relatives use _heap_main. */
#ifndef _VELT_HEAP_H
#define _VELT_HEAP_H

#define _VELT_WANT_SIZE_T
#include <velt/types.h>

typedef struct heap_block heap_block;

typedef struct heap_root {
    heap_block *first;     /* lowest-addressed block of all regions */
    heap_block *free_list; /* first block of the free list */
} heap_root;

/* The 40-byte header in front of every block; the user area follows it directly. */
struct heap_block {
    heap_block *next; /* address order, across regions */
    heap_block *prev;
    heap_block *free_next;
    heap_block *free_prev;
    int region_first;  /* 1 for the block that begins a region: never merged backwards */
    unsigned int size; /* bytes of the block, header included */
    unsigned int used; /* _HEAP_USED while allocated, 0 while free */
    int owner;
    unsigned int reserved;
    unsigned int requested; /* the size last asked for */
};

/* The index that finds the first fit without walking the free list: a tree in the free list's
   own order, with one node in the last 24 bytes of every free block of at least 80 bytes
   (smaller free blocks serve no request). No size in a node's subtree exceeds its max, which
   may lag above a block that shrank until a search finds that out; the priorities keep the
   tree balanced, a parent's never below its children's. The root is the node without a
   parent, and the leftmost node is that of the first such block on the free list. */
typedef struct _heap_node _heap_node;
struct _heap_node {
    _heap_node *left; /* earlier on the free list */
    _heap_node *right;
    _heap_node *parent;
    unsigned int size; /* the block's size: its header lies size bytes before the node's end */
    unsigned int max;  /* no size in this subtree is larger */
    unsigned int prio;
};

#define _HEAP_USED 0x5A5A
#define _HEAP_HEADER 40
#define _HEAP_STEP 80

/* The static arena behind malloc, zeroed storage whose pages cost nothing until they are
   touched: _HEAP_ARENA_SIZE bytes unless the program is linked with another size, from
   _HEAP_ARENA_MIN to _HEAP_ARENA_MAX. malloc hands the block manager one region that starts 4
   bytes into the arena, as long as the arena's size less the _HEAP_TAIL bytes that are never
   used, and passes on no larger request: that length is _heap_limit's address. The size is
   chosen with velt-cc's -z heap-size=SIZE, or in one source file of the program with
   VELT_HEAP_SIZE(bytes); at file scope, and the option wins over the source, which wins over
   the default. */
#define _HEAP_ARENA_SIZE 31000000
#define _HEAP_TAIL 1000000
#define _HEAP_ARENA_MIN 1000084
#define _HEAP_ARENA_MAX 0xE0000000u /* 3.5 GiB */

/* bytes is an integer constant expression that the assembler reads too: digits and operators,
   no suffix. The definitions are weak, so that velt-cc's option replaces them. */
#define VELT_HEAP_SIZE(bytes) _VELT_HEAP_ARENA(bytes, .weak)

/* The arena of bytes bytes and its limit, bound with bind (.globl or .weak), written for the
   assembler, which takes sizes beyond what a C array may have. */
#define _VELT_HEAP_ARENA(bytes, bind) _VELT_HEAP_ARENA_OF(bytes, bind, _HEAP_TAIL)
#define _VELT_HEAP_ARENA_OF(bytes, bind, tail) _VELT_HEAP_ARENA_AS(bytes, bind, tail)
#define _VELT_HEAP_ARENA_AS(bytes, bind, tail)                                                \
    typedef char _velt_heap_size_in_range                                                     \
        [(bytes) >= _HEAP_ARENA_MIN && (bytes) <= _HEAP_ARENA_MAX ? 1 : -1];                  \
    __asm__("\t" #bind " _heap_arena, _heap_limit\n"                                          \
            "\t.pushsection .bss._heap_arena, \"aw\", @nobits\n"                              \
            "\t.balign 16\n"                                                                  \
            "\t.type _heap_arena, @object\n"                                                  \
            "\t.size _heap_arena, " #bytes "\n"                                               \
            "_heap_arena:\n"                                                                  \
            "\t.skip " #bytes "\n"                                                            \
            "\t.popsection\n"                                                                 \
            "\t.set _heap_limit, (" #bytes ") - " #tail "\n")

_VELT_BEGIN

extern heap_root _heap_main;
extern char _heap_arena[];
/* A symbol whose address is the limit, so that the limit is a constant of the link. */
extern char _heap_limit[];
extern char *_heap_arena_ptr;

void _heap_begin(heap_root *root);
void _heap_init(heap_root *root);
void _heap_end(heap_root *root);

/* The region is aligned to 8 bytes inward; it must hold at least one header after that. */
void _heap_add_region(heap_root *root, void *start, unsigned int length);
/* Null when no free block is large enough. */
void *_heap_alloc(heap_root *root, unsigned int size, int owner);
/* p must come from _heap_alloc; a block that is not allocated ends the process with status 1. */
void _heap_release(heap_root *root, void *p);
void _heap_release_owner(heap_root *root, int owner);
/* User bytes of the largest free block, and of all free blocks together. */
unsigned int _heap_largest_free(const heap_root *root);
unsigned int _heap_total_free(const heap_root *root);
/* The block that _heap_alloc would choose for size bytes, or null; nothing changes. */
heap_block *_heap_first_fit(const heap_root *root, unsigned int size);
/* 0 when the block at p now serves size bytes without moving; -1, with nothing changed, when
   that cannot be done in place. */
int _heap_resize(heap_root *root, void *p, unsigned int size);

/* The address in _heap_arena_ptr; the size is not looked at. */
void *_heap_get_arena(size_t size);

_VELT_END

#endif
