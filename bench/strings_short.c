/* The string functions on short strings: strlen, strchr, memchr, memcpy and strcmp, 2,000,000
   rounds of each, on 1024 strings of 0 to 47 characters that lie at every alignment. Many
   strings share a prefix with an earlier one, so that strcmp runs into them; strchr and memchr
   look for a letter that is in the string about half of the time.

   The functions are called through volatile pointers, so that the compiler can neither fold
   nor inline a call: each library's own code does the work. The last line is a hash of every
   result. */
#include <stdio.h>
#include <string.h>

#define STRINGS 1024
#define ROUNDS 2000000L

static size_t (*volatile call_strlen)(const char *) = strlen;
static char *(*volatile call_strchr)(const char *, int) = strchr;
static void *(*volatile call_memchr)(const void *, int, size_t) = memchr;
static void *(*volatile call_memcpy)(void *, const void *, size_t) = memcpy;
static int (*volatile call_strcmp)(const char *, const char *) = strcmp;

static char pool[STRINGS * 50];
static char *strs[STRINGS];
static char out[64];
static unsigned long seed = 521288629UL, hash;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static void fold(unsigned long v) {
    hash = (hash * 31 + v) & 0xffffffffUL;
}

static unsigned long sign(int v) {
    return v < 0 ? 0 : v > 0 ? 2 : 1;
}

int main(void) {
    char *p = pool;
    long i;
    for (i = 0; i < STRINGS; ++i) {
        size_t len = next() % 48, k = 0;
        strs[i] = p;
        if (i && next() % 2) {
            /* a prefix of an earlier string */
            const char *from = strs[next() % (unsigned long)i];
            for (; k < len && from[k]; ++k) p[k] = from[k];
        }
        for (; k < len; ++k) p[k] = (char)('a' + next() % 16);
        p[len] = 0;
        p += len + 1 + next() % 2;
    }
    for (i = 0; i < ROUNDS; ++i) {
        const char *s = strs[i & (STRINGS - 1)];
        const char *t = strs[(i * 7 + (i >> 10)) & (STRINGS - 1)];
        int c = 'a' + (int)(i % 31);
        size_t len = call_strlen(s);
        const char *q;
        fold(len);
        q = call_strchr(s, c);
        fold(q ? (unsigned long)(q - s) : 99);
        q = call_memchr(t, c, len);
        fold(q ? (unsigned long)(q - t) : 98);
        fold(sign(call_strcmp(s, t)));
        call_memcpy(out + (i & 15), s, len + 1);
        fold((unsigned char)out[(i & 15) + len / 2]);
    }
    printf("%lu\n", hash);
    return 0;
}
