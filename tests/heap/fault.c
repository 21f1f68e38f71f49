/* Damages the heap as its first argument names. Writes "before" with no newline, so that only
   the shutdown's flush can deliver it, then does the damaging call and, if the process is
   still running, writes "after". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>

static heap_block *header(void *p) {
    return (heap_block *)p - 1;
}

/* A word before the pointer that looks like a request size, and no used mark. */
static unsigned int foreign[10 + 4];

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    char *p = malloc(10), *q = malloc(10), *r = malloc(10);
    heap_block *rest = header(r)->next;
    fputs("before", stdout);
    if (!strcmp(what, "double-free")) {
        free(q);
        free(q);
    } else if (!strcmp(what, "double-free-merged")) {
        free(p);
        free(q); /* merged into p's block */
        free(q);
    } else if (!strcmp(what, "foreign-free")) {
        foreign[9] = 30000000;
        free(&foreign[10]);
    } else if (!strcmp(what, "foreign-ignored")) {
        foreign[9] = 30000001;
        free(&foreign[10]);
    } else if (!strcmp(what, "realloc-freed")) {
        free(q);
        realloc(q, 5);
    } else if (!strcmp(what, "listed-used")) {
        free(q);
        header(q)->used = 1; /* the first fit finds a free block that says it is in use */
        malloc(10);
    } else if (!strcmp(what, "head-free")) {
        /* the tail claims to head the list, though q does: found when r merges with it */
        free(q);
        rest->free_prev = 0;
        free(r);
    } else if (!strcmp(what, "head-malloc")) {
        free(q);
        rest->free_prev = 0;
        malloc(100); /* q's block is too small, the tail is split */
    } else if (!strcmp(what, "head-realloc")) {
        free(q);
        rest->free_prev = 0;
        realloc(r, 100); /* grows into the tail */
    } else if (!strcmp(what, "own-resize") || !strcmp(what, "own-owner")) {
        /* a root of the program's own: resizing a released block, and releasing by owner a
           block whose used word is neither free nor the mark */
        static char mem[1000] __attribute__((aligned(8)));
        heap_root root;
        void *b;
        _heap_init(&root);
        _heap_add_region(&root, mem, sizeof mem);
        b = _heap_alloc(&root, 10, 3);
        if (what[4] == 'r') {
            _heap_release(&root, b);
            _heap_resize(&root, b, 20);
        } else {
            header(b)->used = 1;
            _heap_release_owner(&root, 3);
        }
    } else {
        return 2;
    }
    puts("after");
    free(p);
    return 0;
}
