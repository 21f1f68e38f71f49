/* A program for gdb (debug.py): a breakpoint in a function that velt's qsort calls, another in
   a function that the exit calls. */
#include <stdio.h>
#include <stdlib.h>

static int calls;

static int compare(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    ++calls;
    return (x > y) - (x < y);
}

static void at_end(void) {
    printf("%d\n", calls);
}

int main(void) {
    int v[] = {3, 1, 2};
    atexit(at_end);
    qsort(v, 3, sizeof v[0], compare);
    return v[0];
}
