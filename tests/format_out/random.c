/* The printf family on the cases that random.py makes, for comparison with its own model of the
   rules.

   random CASES RESULTS SIZE

   CASES holds one case a line: the format in hexadecimal, then its arguments, each "i" and a
   decimal int, "s" and a string in hexadecimal, "z" (a null pointer) or "n" (a pointer to an
   int for %n, which starts as 0x5a5a5a5a). Each case is formatted by sprintf, twice: once into
   a buffer whose NUL is the last byte before a page that may not be touched, and once into a
   buffer that starts right after such a page, so that a write beyond either end ends the test
   with a fault. The two texts must agree. The case is also written by fprintf to a stream with
   a caller's buffer of SIZE bytes (setvbuf; 0 for the default buffer) on the file "stream.out",
   and by printf to stdout. RESULTS gets a line per case: the results of sprintf, fprintf and
   printf, the text in hexadecimal and the values that %n stored. */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>

#define PAGE 4096
#define ROOM (64 * PAGE)
#define MAX_ARGS 12

static char cases[1 << 22];
static char scratch[ROOM];
/* Page 0 and the page after the room are guards. */
static char area[ROOM + 2 * PAGE] __attribute__((aligned(PAGE)));
static char stream_area[1 << 16];
static char out[1 << 16];
static size_t used;
static int results_fd;

static void flush_out(void) {
    _sys_write(results_fd, out, used);
    used = 0;
}

static void put(const char *s, size_t n) {
    if (used + n > sizeof out) flush_out();
    if (n > sizeof out) {
        _sys_write(results_fd, s, n);
        return;
    }
    memcpy(out + used, s, n);
    used += n;
}

static void put_num(long v) {
    char b[16];
    put(b, (size_t)sprintf(b, "%ld ", v));
}

static void put_hex(const char *s, size_t n) {
    static char h[2 * ROOM];
    size_t i;
    for (i = 0; i < n; ++i) {
        h[2 * i] = "0123456789abcdef"[(unsigned char)s[i] >> 4];
        h[2 * i + 1] = "0123456789abcdef"[s[i] & 15];
    }
    put(h, 2 * n);
}

static int hex_digit(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

/* The hexadecimal token p, decoded in place. */
static char *from_hex(char *p) {
    char *d = p, *s = p;
    for (; s[0] && s[1]; s += 2) *d++ = (char)(hex_digit(s[0]) << 4 | hex_digit(s[1]));
    *d = 0;
    return p;
}

static long number(const char *p) {
    unsigned long v = 0;
    int neg = *p == '-';
    for (p += neg; *p >= '0' && *p <= '9'; ++p) v = v * 10 + (unsigned long)(*p - '0');
    return neg ? (long)(0 - v) : (long)v;
}

static unsigned long args[MAX_ARGS];
/* Two ints a %n: room for the long long of %lln and %jn, and a word after a shorter store. */
static int slots[2 * MAX_ARGS];

#define ARGS                                                                                       \
    args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8], args[9],      \
        args[10], args[11]

/* snprintf with sizes around the text's length n, each buffer ending right before a page that
   may not be touched: the result is n, the text is cut at size - 1 and ended by a null. */
static int cut_ok(const char *format, int n) {
    size_t sizes[6];
    size_t k;
    char *high = area + PAGE + ROOM;
    sizes[0] = 1;
    sizes[1] = 2;
    sizes[2] = (size_t)n / 2 + 1;
    sizes[3] = (size_t)n;
    sizes[4] = (size_t)n + 1;
    sizes[5] = (size_t)n + 2;
    if (snprintf(0, 0, format, ARGS) != n) return 0;
    for (k = 0; k < sizeof sizes / sizeof *sizes; ++k) {
        size_t size = sizes[k] ? sizes[k] : 1, keep = size - 1 < (size_t)n ? size - 1 : (size_t)n;
        char *b = high - size;
        if (snprintf(b, size, format, ARGS) != n || memcmp(b, scratch, keep) || b[keep]) return 0;
    }
    return 1;
}

static void run(char *line, FILE *stream) {
    char *token[MAX_ARGS + 1], *format;
    int ntokens = 0, nargs = 0, nslots = 0, i, n, m, s, t;
    char *high = area + PAGE + ROOM, *low = area + PAGE;
    for (token[ntokens++] = line; *line && ntokens <= MAX_ARGS; ++line) {
        if (*line == ' ') {
            *line = 0;
            token[ntokens++] = line + 1;
        }
    }
    format = from_hex(token[0]);
    for (i = 1; i < ntokens; ++i) {
        char *a = token[i];
        if (a[0] == 'i')
            args[nargs++] = (unsigned long)number(a + 1);
        else if (a[0] == 's')
            args[nargs++] = (unsigned long)from_hex(a + 1);
        else if (a[0] == 'z')
            args[nargs++] = 0;
        else
            args[nargs++] = (unsigned long)&slots[2 * nslots++];
    }
    nslots *= 2;
    for (i = 0; i < nslots; ++i) slots[i] = 0x5a5a5a5a;
    n = sprintf(scratch, format, ARGS);
    if (n < 0 || n >= ROOM) {
        put_num(n);
        put("? too long\n", 11);
        return;
    }
    for (i = 0; i < nslots; ++i) slots[i] = 0x5a5a5a5a;
    m = sprintf(high - n - 1, format, ARGS);
    if (m != n || memcmp(high - n - 1, scratch, (size_t)n + 1) != 0) put("? texts differ ", 15);
    m = sprintf(low, format, ARGS);
    if (m != n || memcmp(low, scratch, (size_t)n + 1) != 0) put("? texts differ ", 15);
    if (!cut_ok(format, n)) put("? snprintf differs ", 19);
    for (i = 0; i < nslots; ++i) slots[i] = 0x5a5a5a5a;
    s = fprintf(stream, format, ARGS);
    t = printf(format, ARGS);
    put_num(n);
    put_num(s);
    put_num(t);
    put_hex(scratch, (size_t)n);
    for (i = 0; i < nslots; ++i) {
        put(" ", 1);
        put_num(slots[i]);
    }
    put("\n", 1);
}

int main(int argc, char **argv) {
    int fd, n;
    size_t have = 0, size;
    char *line, *end;
    FILE *stream;
    if (argc != 4) return 2;
    fd = _sys_open(argv[1], 0, 0);
    if (fd < 0) return 2;
    while ((n = _sys_read(fd, cases + have, sizeof cases - 1 - have)) > 0) have += (size_t)n;
    _sys_close(fd);
    results_fd = _sys_open(argv[2], 0x241, 0644);
    /* The guard pages: PROT_NONE. */
    if (_sys_mprotect(area, PAGE, 0) || _sys_mprotect(area + PAGE + ROOM, PAGE, 0)) return 2;
    stream = fopen("stream.out", "wb");
    size = (size_t)number(argv[3]);
    if (!stream || (size && setvbuf(stream, stream_area, _IOFBF, size))) return 2;
    for (line = cases; line < cases + have; line = end + 1) {
        end = memchr(line, '\n', (size_t)(cases + have - line));
        if (!end) break;
        *end = 0;
        run(line, stream);
    }
    flush_out();
    return fclose(stream) ? 3 : 0;
}
