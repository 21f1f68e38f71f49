/* strstr as programs use it: looking for a word or a key in lines of text, most of the time not
   finding it. 3,000,000 rounds on 512 lines of up to 120 characters, with needles of 1 to 16
   characters taken from another line (found now and then) or from the same line (always
   found); then needles of 4 to 64 characters, half of them present, in a text of 64 KiB, 1,000
   times; and last a needle that shares long prefixes with the text (an "a" run ended by "b" in
   a text of "a" runs), 20 times.

   The function is called through a volatile pointer, so that the compiler can neither fold nor
   inline a call: each library's own code does the work. The last line is a hash of every
   result. */
#include <stdio.h>
#include <string.h>

#define LINES 512
#define ROUNDS 3000000L
#define TEXT 65536L
#define TEXT_ROUNDS 1000
#define RUNS 20

static char *(*volatile call_strstr)(const char *, const char *) = strstr;

static char lines[LINES][124];
static char text[TEXT + 1], needle[72], runs[TEXT + 1], run_needle[72];
static unsigned long seed = 2654435761UL, hash;

static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static void fold(unsigned long v) {
    hash = (hash * 31 + v) & 0xffffffffUL;
}

/* Words of lower-case letters, the commoner ones more often, between single spaces. */
static void words(char *p, size_t n) {
    static const char common[] = "etaoinshrdlucmfwypvbgkjqxz";
    size_t i;
    for (i = 0; i < n; ++i) p[i] = next() % 6 ? common[next() % (next() % 2 ? 8 : 26)] : ' ';
    p[n] = 0;
}

static unsigned long offset(const char *q, const char *s) {
    return q ? (unsigned long)(q - s) : 9999;
}

static void short_rounds(void) {
    char key[20];
    long r;
    for (r = 0; r < ROUNDS; ++r) {
        const char *s = lines[r % LINES];
        const char *from = next() % 4 ? lines[(r * 7 + 3) % LINES] : s;
        size_t n = 1 + next() % 16, len = strlen(from), at;
        if (n > len) n = len;
        at = len > n ? next() % (len - n + 1) : 0;
        memcpy(key, from + at, n);
        key[n] = 0;
        fold(offset(call_strstr(s, key), s));
    }
}

static void text_rounds(void) {
    long r;
    for (r = 0; r < TEXT_ROUNDS; ++r) {
        size_t n = 4 + next() % 61, at = next() % (TEXT - n);
        memcpy(needle, text + at, n);
        needle[n] = 0;
        if (r % 2) needle[n / 2] = 'Q';
        fold(offset(call_strstr(text, needle), text));
    }
}

static void run_rounds(void) {
    long i, r;
    for (i = 0; i < TEXT; ++i) runs[i] = (char)(next() % 70 ? 'a' : 'b');
    runs[TEXT] = 0;
    for (r = 0; r < RUNS; ++r) {
        size_t n = 20 + (size_t)r * 2;
        memset(run_needle, 'a', n);
        run_needle[n] = 'b';
        run_needle[n + 1] = 0;
        fold(offset(call_strstr(runs, run_needle), runs));
    }
}

int main(void) {
    long i;
    for (i = 0; i < LINES; ++i) words(lines[i], next() % 121);
    words(text, TEXT);
    short_rounds();
    text_rounds();
    run_rounds();
    printf("%lu\n", hash);
    return 0;
}
