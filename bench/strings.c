/* The string functions on large buffers: strlen, strchr, memchr, memcpy and strcmp over
   strings of about a MiB, 40 rounds of each, 200 MB in all. Every round starts the source and
   the copy at other alignments, and the byte that strchr and memchr look for, and the one in
   which the copy differs, lie near the end, so that each call runs over nearly the whole
   string.

   The functions are called through volatile pointers, so that the compiler can neither fold
   nor inline a call, nor track what a copy holds: each library's own code does the work. The
   last line is a hash of every result. */
#include <stdio.h>
#include <string.h>

#define BIG 1048576L
#define ROUNDS 40

static size_t (*volatile call_strlen)(const char *) = strlen;
static char *(*volatile call_strchr)(const char *, int) = strchr;
static void *(*volatile call_memchr)(const void *, int, size_t) = memchr;
static void *(*volatile call_memcpy)(void *, const void *, size_t) = memcpy;
static int (*volatile call_strcmp)(const char *, const char *) = strcmp;

static char src[BIG + 64], dst[BIG + 64];
static unsigned long seed = 88172645UL, hash;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static void fold(unsigned long v) {
    hash = (hash * 31 + v) & 0xffffffffUL;
}

/* Other libraries return any negative or positive difference. */
static unsigned long sign(int v) {
    return v < 0 ? 0 : v > 0 ? 2 : 1;
}

int main(void) {
    long i, r;
    for (i = 0; i < BIG + 64; ++i) src[i] = (char)('a' + next() % 26);
    for (r = 0; r < ROUNDS; ++r) {
        size_t from = (size_t)(r * 5) & 15, to = (size_t)(r * 3 + 1) & 15;
        size_t len = (size_t)BIG - (size_t)(r & 7) * 1000;
        size_t mark = len - 1 - (size_t)(next() % 64);
        char *s = src + from, *d = dst + to, *p;
        char keep = s[len];
        s[len] = 0;
        fold(call_strlen(s));

        s[mark] = '#';
        p = call_strchr(s, '#');
        fold(p ? (unsigned long)(p - s) : 1);
        p = call_memchr(s, '#', len);
        fold(p ? (unsigned long)(p - s) : 2);
        s[mark] = 'a';
        fold(call_memchr(s, '#', len) == 0);

        fold((unsigned long)((char *)call_memcpy(d, s, len + 1) - d));
        if (r & 1) d[mark] = (char)(r & 2 ? 'A' : '~');
        fold(sign(call_strcmp(s, d)));
        s[len] = keep;
    }
    printf("%lu\n", hash);
    return 0;
}
