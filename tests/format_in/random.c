/* The text-to-number conversions and the scanf family on the cases that random.py makes, for
   comparison with its own model of their rules.

   random convert CASES RESULTS
       a case a line, "d HEX" (strtod), "s HEX" (strtof), "l BASE HEX" (strtol), "u BASE HEX"
       (strtoul), "q BASE HEX" (strtoll), "Q BASE HEX" (strtoull), "i HEX" (atoi), "L HEX"
       (atol) or "f HEX" (atof); the result line holds the value (the bits of a double or float
       in hexadecimal, a decimal integer, or for q and Q the 8 bytes in hexadecimal, a colon and
       errno) and the offset of the end position.
   random scan CASES RESULTS
       a case a line, "FORMAT INPUT" in hexadecimal; sscanf and fscanf (on a binary file
       holding INPUT) each get 12 pointers to areas of 256 bytes that start filled with 0xa5.
       The result line holds, for each of the two, the result, the areas up to their last byte
       that is not 0xa5, and, for fscanf, the next character the stream delivers.

   Every text is placed so that its terminating NUL is the last byte before a page that may not
   be touched: a conversion that reads past the end of its text ends the test with a fault. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>

#define PAGE 4096
#define AREAS 12
#define AREA 256

static char cases[1 << 22];
static char text_page[3 * PAGE] __attribute__((aligned(PAGE)));
static char format_page[3 * PAGE] __attribute__((aligned(PAGE)));
static char areas[AREAS][AREA];
static char out[1 << 16];
static size_t used;
static int results_fd;

static void put(const char *s, size_t n) {
    if (used + n > sizeof out) {
        _sys_write(results_fd, out, used);
        used = 0;
    }
    memcpy(out + used, s, n);
    used += n;
}

static void put_str(const char *s) {
    put(s, strlen(s));
}

static void put_num(long v) {
    char b[16];
    put(b, (size_t)sprintf(b, "%ld ", v));
}

static void put_hex(const void *p, size_t n) {
    const unsigned char *s = (const unsigned char *)p;
    size_t i;
    for (i = 0; i < n; ++i) {
        char h[2];
        h[0] = "0123456789abcdef"[s[i] >> 4];
        h[1] = "0123456789abcdef"[s[i] & 15];
        put(h, 2);
    }
}

static int hex_digit(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

/* The hexadecimal token at p (up to a space or the end), decoded into the page so that its
   NUL is the page's last byte; returns the decoded text. */
static char *placed(char *page, const char *p, const char **end) {
    size_t n = 0;
    const char *s;
    char *start, *t;
    for (s = p; s[0] && s[0] != ' ' && s[1]; s += 2) ++n;
    *end = s;
    start = t = page + 2 * PAGE - n - 1;
    for (s = p; s != *end; s += 2) *t++ = (char)(hex_digit(s[0]) << 4 | hex_digit(s[1]));
    *t = 0;
    return start;
}

static long number(const char *p, const char **end) {
    long v = 0;
    int neg = *p == '-';
    for (p += neg; *p >= '0' && *p <= '9'; ++p) v = v * 10 + (*p - '0');
    *end = p;
    return neg ? -v : v;
}

static void convert(const char *line) {
    const char *p = line + 2, *rest;
    char *end = 0, *text;
    long base = 10;
    if (line[0] == 'l' || line[0] == 'u' || line[0] == 'q' || line[0] == 'Q') {
        base = number(p, &rest);
        p = rest + 1;
    }
    text = placed(text_page, p, &rest);
    switch (line[0]) {
    case 'd':
    case 'f': {
        double v = line[0] == 'd' ? strtod(text, &end) : atof(text);
        put_hex(&v, sizeof v);
        put_str(" ");
        break;
    }
    case 's': {
        float v = strtof(text, &end);
        put_hex(&v, sizeof v);
        put_str(" ");
        break;
    }
    case 'q':
    case 'Q': {
        unsigned long long v;
        errno = 0;
        v = line[0] == 'q' ? (unsigned long long)strtoll(text, &end, (int)base)
                           : strtoull(text, &end, (int)base);
        put_hex(&v, sizeof v);
        put_str(":");
        put_num(errno);
        break;
    }
    case 'l':
        put_num(strtol(text, &end, (int)base));
        break;
    case 'u':
        put_num((long)strtoul(text, &end, (int)base));
        break;
    case 'i':
        put_num(atoi(text));
        break;
    case 'L':
        put_num(atol(text));
        break;
    }
    put_num(end ? end - text : -1);
    put_str("\n");
}

#define ARGS                                                                                       \
    areas[0], areas[1], areas[2], areas[3], areas[4], areas[5], areas[6], areas[7], areas[8],      \
        areas[9], areas[10], areas[11]

static void show_areas(int result) {
    int i;
    put_num(result);
    for (i = 0; i < AREAS; ++i) {
        int n = AREA;
        while (n > 0 && (unsigned char)areas[i][n - 1] == 0xa5) --n;
        if (n) {
            put_num(i);
            put_hex(areas[i], (size_t)n);
            put_str(" ");
        }
    }
    put_str("| ");
}

static void scan(const char *line) {
    const char *rest;
    char *format = placed(format_page, line, &rest);
    char *input = placed(text_page, rest + 1, &rest);
    FILE *f;
    int fd;
    /* A new file each time: truncating one that was just written makes the kernel flush it. */
    _sys_unlink("input");
    fd = _sys_open("input", 0x241, 0644);
    _sys_write(fd, input, strlen(input));
    _sys_close(fd);
    memset(areas, 0xa5, sizeof areas);
    show_areas(sscanf(input, format, ARGS));
    memset(areas, 0xa5, sizeof areas);
    f = fopen("input", "rb");
    show_areas(fscanf(f, format, ARGS));
    put_num(fgetc(f));
    fclose(f);
    put_str("\n");
}

int main(int argc, char **argv) {
    int fd, n;
    size_t have = 0;
    char *line, *end;
    if (argc != 4) return 2;
    fd = _sys_open(argv[2], 0, 0);
    if (fd < 0) return 2;
    while ((n = _sys_read(fd, cases + have, sizeof cases - 1 - have)) > 0) have += (size_t)n;
    _sys_close(fd);
    results_fd = _sys_open(argv[3], 0x241, 0644);
    if (_sys_mprotect(text_page + 2 * PAGE, PAGE, 0) ||
        _sys_mprotect(format_page + 2 * PAGE, PAGE, 0))
        return 2;
    for (line = cases; line < cases + have; line = end + 1) {
        end = memchr(line, '\n', (size_t)(cases + have - line));
        if (!end) break;
        *end = 0;
        if (strcmp(argv[1], "convert") == 0)
            convert(line);
        else
            scan(line);
    }
    _sys_write(results_fd, out, used);
    return 0;
}
