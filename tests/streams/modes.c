/* Every mode string of up to four characters from "rwab+tx" and a few odd longer ones, each
   against the rule: the longest of the fifteen patterns the string begins with gives the open
   state, anything after it is ignored, and a string that begins with none fails. An open that
   succeeds must give the kernel the state's access and flags (read back from /proc), copy at
   most three characters of the mode, and hand its descriptor, record and buffer back at
   fclose; a failed one must leave errno, the heap, the table and the descriptors as they were. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>
#include <velt/streams.h>
#include <velt/runtime.h>
#include "check.h"
#include "files.h"

#define O_ACCMODE 3
#define O_APPEND 02000

static const struct {
    const char *pattern;
    int access, append, text;
} patterns[] = {
    {"r+b", 2, 0, 0}, {"rb+", 2, 0, 0}, {"w+b", 2, 0, 0}, {"wb+", 2, 0, 0}, {"a+b", 2, 1, 0},
    {"ab+", 2, 1, 0}, {"rb", 0, 0, 0},  {"wb", 1, 0, 0},  {"ab", 1, 1, 0},  {"r+", 2, 0, 1},
    {"w+", 2, 0, 1},  {"a+", 2, 1, 1},  {"r", 0, 0, 1},   {"w", 1, 0, 1},   {"a", 1, 1, 1},
};
#define PATTERNS (sizeof patterns / sizeof patterns[0])

/* The pattern the mode begins with, the longest first; -1 for none. */
static int state_of(const char *mode) {
    unsigned i;
    int best = -1;
    size_t best_len = 0;
    for (i = 0; i < PATTERNS; ++i) {
        size_t n = strlen(patterns[i].pattern);
        if (strncmp(mode, patterns[i].pattern, n) == 0 && n > best_len) {
            best = (int)i;
            best_len = n;
        }
    }
    return best;
}

/* The open flags of descriptor fd, from /proc/self/fdinfo; -1 when they cannot be read. */
static long kernel_flags(int fd) {
    char path[40], text[256], *p;
    long n, flags = 0;
    int info;
    sprintf(path, "/proc/self/fdinfo/%d", fd);
    info = _sys_open(path, 0, 0);
    if (info < 0) return -1;
    n = _sys_read(info, text, sizeof text - 1);
    _sys_close(info);
    if (n <= 0) return -1;
    text[n] = 0;
    p = strstr(text, "flags:");
    if (!p) return -1;
    for (p += 6; *p == ' ' || *p == '\t'; ++p) {
    }
    for (; *p >= '0' && *p <= '7'; ++p) flags = flags * 8 + (*p - '0');
    return flags;
}

/* The descriptor the kernel hands out next. */
static int next_fd(void) {
    int fd = _sys_open("/dev/null", 0, 0);
    _sys_close(fd);
    return fd;
}

static long opened, refused;

static void try_mode(const char *mode) {
    int want = state_of(mode), fd = next_fd(), i;
    unsigned total = _heap_main.first ? _heap_total_free(&_heap_main) : 0;
    FILE *f;
    _sys_unlink("modes"); /* a new file: truncating one just written makes the kernel flush it */
    put_file("modes", "0123456789", 10);
    errno = 12345;
    f = fopen("modes", mode);
    if (want < 0) {
        ++refused;
        CHECK_INT_CASE(mode, f == NULL, 1);
        CHECK_INT_CASE(mode, errno, 12345);
        CHECK_INT_CASE(mode, file_size("modes"), 10);
    } else if (CHECK_INT_CASE(mode, f != NULL, 1)) {
        long flags = kernel_flags(f->fd);
        ++opened;
        CHECK_INT_CASE(mode, f->fd, fd);
        CHECK_INT_CASE(mode, flags & O_ACCMODE, patterns[want].access);
        CHECK_INT_CASE(mode, (flags & O_APPEND) != 0, patterns[want].append);
        CHECK_INT_CASE(mode, f->text_mode, patterns[want].text);
        CHECK_INT_CASE(mode, strlen(f->mode) <= 3 && strncmp(f->mode, mode, 3) == 0, 1);
        CHECK_INT_CASE(mode, file_size("modes"), mode[0] == 'w' ? 0 : 10);
        CHECK_INT_CASE(mode, fclose(f), 0);
    }
    CHECK_INT_CASE(mode, next_fd(), fd);
    if (total) CHECK_INT_CASE(mode, _heap_total_free(&_heap_main), total);
    for (i = 0; i < _IO_SLOTS; ++i)
        if (_io_table[i]) CHECK_INT_CASE(mode, i, -1);
}

int main(void) {
    static const char alphabet[] = "rwab+tx";
    static char longer[1000];
    static const char *const odd[] = {"",
                                      " r",
                                      "r ",
                                      "\xffr",
                                      "rrrrrrrrrrrrrr",
                                      "r+b+b+b",
                                      "a+++",
                                      "wbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"};
    char mode[5];
    int len, i;
    unsigned k;
    malloc(1); /* the heap is handed over, so that every open can be measured against it */
    for (len = 1; len <= 4; ++len) {
        int count = 1;
        for (i = 0; i < len; ++i) count *= 7;
        for (i = 0; i < count; ++i) {
            int v = i, j;
            for (j = 0; j < len; ++j, v /= 7) mode[j] = alphabet[v % 7];
            mode[len] = 0;
            try_mode(mode);
        }
    }
    for (k = 0; k < sizeof odd / sizeof odd[0]; ++k) try_mode(odd[k]);
    memset(longer, 'b', sizeof longer - 1);
    longer[0] = 'a';
    longer[1] = '+';
    try_mode(longer);
    CHECK(opened > 0 && refused > 0);
    return check_done();
}
