/* fopen, freopen and tmpfile when the open cannot be made, for opens.py, which sets up each
   failure. For every pair of arguments PATH MODE it tries fopen(PATH, MODE) ("tmpfile" as the
   path tries tmpfile, "freopen:PATH" freopen on a stream it opened first on "base") and writes a
   line: "null ERRNO" or "open", then whether the heap, the stream table and the descriptors are
   as they were before the try, leaving aside the stream that was opened. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>
#include <velt/runtime.h>
#include <velt/streams.h>

static int next_fd(void) {
    int fd = _sys_open("/dev/null", 0, 0);
    if (fd >= 0) _sys_close(fd);
    return fd;
}

static int slots_used(void) {
    int i, n = 0;
    for (i = 0; i < _IO_SLOTS; ++i) n += _io_table[i] != 0;
    return n;
}

int main(int argc, char **argv) {
    int i;
    free(malloc(1)); /* the heap is handed over */
    for (i = 1; i + 1 < argc; i += 2) {
        const char *path = argv[i], *mode = argv[i + 1];
        unsigned total = _heap_total_free(&_heap_main);
        int fd = next_fd(), slots = slots_used();
        FILE *f;
        errno = 12345;
        if (strcmp(path, "tmpfile") == 0) {
            f = tmpfile();
        } else if (strncmp(path, "freopen:", 8) == 0) {
            /* A failed freopen closes the stream and frees its record: afterwards all is as
               before the stream was opened. */
            FILE *base = fopen("base", "w");
            if (!base) {
                puts("? no base");
                continue;
            }
            f = freopen(path + 8, mode, base);
        } else {
            f = fopen(path, mode);
        }
        if (f) {
            printf("open");
            fclose(f);
        } else {
            printf("null %d", errno);
        }
        printf(" heap %s table %s descriptors %s\n",
               _heap_total_free(&_heap_main) == total ? "kept" : "changed",
               slots_used() == slots ? "kept" : "changed", next_fd() == fd ? "kept" : "changed");
    }
    return 0;
}
