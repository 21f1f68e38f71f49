#include <velt/heap.h>

heap_root _heap_main;

void _heap_begin(heap_root *) {}

void _heap_init(heap_root *root) {
    root->first = nullptr;
    root->free_list = nullptr;
}

void _heap_end(heap_root *) {}
