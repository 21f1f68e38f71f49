// The default arena and its limit, alone in their file: a program linked with another size
// defines both itself, and then this file is not linked at all.
#include <velt/heap.h>

_VELT_HEAP_ARENA(_HEAP_ARENA_SIZE, .globl);
