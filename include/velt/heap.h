/* velt's block manager. Every operation works on a root that the caller owns, so a program
   may run heaps of its own over memory it hands in; malloc and its relatives use _heap_main. */
#ifndef _VELT_HEAP_H
#define _VELT_HEAP_H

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
    int region_first; /* 1 for the block that begins a region: never merged backwards */
    unsigned int size; /* bytes of the block, header included */
    unsigned int used; /* _HEAP_USED while allocated, 0 while free */
    int owner;
    unsigned int reserved;
    unsigned int requested; /* the size last asked for */
};

#define _HEAP_USED 0x5A5A
#define _HEAP_HEADER 40
#define _HEAP_STEP 80

_VELT_BEGIN

extern heap_root _heap_main;

void _heap_begin(heap_root *root);
void _heap_init(heap_root *root);
void _heap_end(heap_root *root);

_VELT_END

#endif
