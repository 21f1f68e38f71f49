/* The other string functions, as programs use them on paths and lines: strcpy and strcat
   build a path from a directory and a file name, strrchr finds its last slash and dot,
   strncmp compares directories and prefixes, strspn and strcspn split lines of words into
   tokens. 1,000,000 rounds on 512 paths and lines of up to 80 characters, then the same
   functions 20 times over strings of a MiB.

   The functions are called through volatile pointers, so that the compiler can neither fold
   nor inline a call: each library's own code does the work. The last line is a hash of every
   result. */
#include <stdio.h>
#include <string.h>

#define ITEMS 512
#define ROUNDS 1000000L
#define BIG 1048576L
#define BIG_ROUNDS 20

static char *(*volatile call_strcpy)(char *, const char *) = strcpy;
static char *(*volatile call_strcat)(char *, const char *) = strcat;
static char *(*volatile call_strrchr)(const char *, int) = strrchr;
static int (*volatile call_strncmp)(const char *, const char *, size_t) = strncmp;
static size_t (*volatile call_strspn)(const char *, const char *) = strspn;
static size_t (*volatile call_strcspn)(const char *, const char *) = strcspn;

static char dirs[ITEMS][48], names[ITEMS][24], lines[ITEMS][84];
static char path[128];
static char big[BIG + 16], copy[2 * BIG + 16];
static unsigned long seed = 1442695041UL, hash;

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

static void word(char *p, size_t n) {
    size_t i;
    for (i = 0; i < n; ++i) p[i] = (char)('a' + next() % 26);
}

static void make(void) {
    static const char *const roots[] = {"/usr/lib/", "/usr/share/doc/", "/home/user/src/", "/tmp/"};
    size_t i, k;
    for (i = 0; i < ITEMS; ++i) {
        char *d = dirs[i], *n = names[i], *l = lines[i];
        strcpy(d, roots[next() % 4]);
        k = strlen(d);
        word(d + k, 3 + next() % 12);
        k = 2 + next() % 12;
        word(n, k);
        if (next() % 4) {
            n[k] = '.';
            word(n + k + 1, 1 + next() % 3);
        }
        /* words of 1 to 10 letters between runs of spaces and tabs */
        for (k = 0; k < 70;) {
            size_t w = 1 + next() % 10, s = 1 + next() % 3;
            word(l + k, w);
            k += w;
            while (s--) l[k++] = next() % 5 ? ' ' : '\t';
        }
        l[k] = 0;
    }
}

static void short_rounds(void) {
    long r;
    for (r = 0; r < ROUNDS; ++r) {
        const char *d = dirs[r % ITEMS], *n = names[(r * 7) % ITEMS], *l = lines[(r * 3) % ITEMS];
        const char *e = dirs[(r * 5 + 1) % ITEMS], *q;
        size_t at = 0, len;
        call_strcpy(path, d);
        call_strcat(path, "/");
        call_strcat(path, n);
        q = call_strrchr(path, '/');
        fold(q ? (unsigned long)(q - path) : 1);
        q = call_strrchr(path, '.');
        fold(q ? (unsigned long)(q - path) : 2);
        fold(sign(call_strncmp(d, e, 12)));
        fold(sign(call_strncmp(path, d, strlen(d))));
        /* the first three tokens of the line */
        for (len = 0; len < 3; ++len) {
            at += call_strspn(l + at, " \t");
            at += call_strcspn(l + at, " \t");
        }
        fold(at);
    }
}

static void long_rounds(void) {
    long i, r;
    for (i = 0; i < BIG; ++i) big[i] = (char)('a' + i % 23);
    big[BIG] = 0;
    for (r = 0; r < BIG_ROUNDS; ++r) {
        char *s = big + r % 16;
        char *q;
        fold((unsigned long)(call_strcpy(copy + r % 13, s) - copy));
        fold((unsigned long)(call_strcat(copy + r % 13, s) - copy));
        fold(sign(call_strncmp(s, copy + r % 13, BIG)));
        q = call_strrchr(copy + r % 13, '#');
        fold(q ? 3 : 4);
        fold(call_strspn(s, "abcdefghijklmnopqrstuvw"));
        fold(call_strcspn(s, "#!"));
    }
}

int main(void) {
    make();
    short_rounds();
    long_rounds();
    printf("%lu\n", hash);
    return 0;
}
