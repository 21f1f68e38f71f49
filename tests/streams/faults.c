/* A stream driven by a script of operations, for faults.py, which makes the kernel refuse or
   shorten the stream's transfers and checks what reached the file.

   faults OPS TARGET MODE BUFFER

   TARGET is a path opened with MODE, or "-" for stdout (MODE is then ignored). BUFFER is
   "default", "line", "none", "full", or a number n: setvbuf with a caller's array of n bytes
   (n > 0) or with an area of -n bytes the library allocates (n < 0).

   OPS holds one operation a line, a letter and its argument:
     w HEX   fwrite(data, 1, n)        i HEX   fwrite(data, n, 1)
     c HH    fputc                     p HH    putc
     s HEX   fputs                     g HEX   fprintf(f, "%s", data)
     f N     fprintf(f, "%-6d|%c", N, 'z')
     l       fflush                    X       close the descriptor under the stream
     r N     fread(b, 1, N)            R N     fread(b, N, 1)
     G       fgetc                     L N     fgets(b, N)
     u       ungetc of the last byte read  e  clearerr
   For each operation a line goes to descriptor 2: "RESULT POSITION ERR EOF" and, for a read,
   the bytes delivered in hexadecimal. At the end: "close RESULT ERR" after fclose (fflush for
   stdout). The log goes through the system-call stub, never through a stream. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>

static char ops[1 << 22];
static char data[1 << 20];
static char got[1 << 20];
static char caller_area[1 << 16];
static char line[(1 << 21) + 100];
static size_t used;

static void out(const char *s, size_t n) {
    if (used + n > sizeof line) {
        _sys_write(2, line, used);
        used = 0;
    }
    memcpy(line + used, s, n);
    used += n;
}

static void out_str(const char *s) {
    out(s, strlen(s));
}

static void out_num(long v) {
    char b[16];
    out(b, (size_t)sprintf(b, "%ld", v));
}

static void out_hex(const char *s, size_t n) {
    size_t i;
    for (i = 0; i < n; ++i) {
        char h[2];
        h[0] = "0123456789abcdef"[(unsigned char)s[i] >> 4];
        h[1] = "0123456789abcdef"[s[i] & 15];
        out(h, 2);
    }
}

static int hex_digit(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

/* The hexadecimal bytes at p, up to the end of the line, into data; returns their number. */
static size_t from_hex(const char *p) {
    size_t n = 0;
    while (p[0] != '\n' && p[0] && p[1]) {
        data[n++] = (char)(hex_digit(p[0]) << 4 | hex_digit(p[1]));
        p += 2;
    }
    return n;
}

/* A decimal number, perhaps negative; the scanf family is not what is under test here. */
static long number(const char *p) {
    long v = 0;
    int neg = *p == '-';
    for (p += neg; *p >= '0' && *p <= '9'; ++p) v = v * 10 + (*p - '0');
    return neg ? -v : v;
}

/* The last byte a read delivered, for ungetc; EOF before the first. */
static int last = EOF;

static void report(FILE *f, long result, const char *bytes, long n) {
    if (bytes && n) last = (unsigned char)bytes[n - 1];
    out_num(result);
    out_str(" ");
    out_num(ftell(f));
    out_str(ferror(f) ? " 1" : " 0");
    out_str(feof(f) ? " 1" : " 0");
    if (bytes) {
        out_str(" ");
        out_hex(bytes, (size_t)n);
    }
    out_str("\n");
}

static void run(FILE *f, char *op) {
    char letter = op[0];
    char *arg = op[1] ? op + 2 : op + 1;
    long n = number(arg);
    size_t len;
    char *r;
    switch (letter) {
    case 'w':
        len = from_hex(arg);
        report(f, (long)fwrite(data, 1, len, f), 0, 0);
        break;
    case 'i':
        len = from_hex(arg);
        report(f, (long)fwrite(data, len, 1, f), 0, 0);
        break;
    case 'c':
        from_hex(arg);
        report(f, fputc((unsigned char)data[0], f), 0, 0);
        break;
    case 'p':
        from_hex(arg);
        report(f, putc((unsigned char)data[0], f), 0, 0);
        break;
    case 's':
        data[from_hex(arg)] = 0;
        report(f, fputs(data, f), 0, 0);
        break;
    case 'g':
        data[from_hex(arg)] = 0;
        report(f, fprintf(f, "%s", data), 0, 0);
        break;
    case 'f':
        report(f, fprintf(f, "%-6d|%c", (int)n, 'z'), 0, 0);
        break;
    case 'l':
        report(f, fflush(f), 0, 0);
        break;
    case 'X':
        report(f, _sys_close(f->fd), 0, 0);
        break;
    case 'r':
        len = fread(got, 1, (size_t)n, f);
        report(f, (long)len, got, (long)len);
        break;
    case 'R': {
        /* A partial item is not counted, but its bytes were delivered: as many as the position
           moved, and the pushed-back one before them. */
        long before = ftell(f) - (f->ungot != -1);
        len = fread(got, (size_t)n, 1, f);
        report(f, (long)len, got, len ? n : ftell(f) - before);
        break;
    }
    case 'G': {
        int c = fgetc(f);
        got[0] = (char)c;
        report(f, c, got, c == EOF ? 0 : 1);
        break;
    }
    case 'L':
        r = fgets(got, (int)n, f);
        report(f, r ? (r == got ? 1 : -2) : 0, got, r ? (long)strlen(got) : 0);
        break;
    case 'u':
        report(f, ungetc(last, f), 0, 0);
        break;
    case 'e':
        clearerr(f);
        report(f, 0, 0, 0);
        break;
    default:
        out_str("? unknown operation\n");
    }
}

static FILE *open_target(const char *target, const char *mode, const char *buffer) {
    FILE *f = strcmp(target, "-") == 0 ? stdout : fopen(target, mode);
    long size;
    int r = 0;
    if (!f) return 0;
    if (strcmp(buffer, "line") == 0)
        r = setvbuf(f, 0, _IOLBF, BUFSIZ);
    else if (strcmp(buffer, "none") == 0)
        r = setvbuf(f, 0, _IONBF, 0);
    else if (strcmp(buffer, "full") == 0)
        r = setvbuf(f, 0, _IOFBF, BUFSIZ);
    else if ((size = number(buffer)) > 0)
        r = setvbuf(f, caller_area, _IOFBF, (size_t)size);
    else if (size < 0)
        r = setvbuf(f, 0, _IOFBF, (size_t)-size);
    if (r) out_str("? setvbuf failed\n");
    return f;
}

int main(int argc, char **argv) {
    int fd, n;
    size_t have = 0;
    char *op, *end;
    FILE *f;
    if (argc != 5) return 2;
    fd = _sys_open(argv[1], 0, 0);
    if (fd < 0) return 2;
    while ((n = _sys_read(fd, ops + have, sizeof ops - 1 - have)) > 0) have += (size_t)n;
    _sys_close(fd);
    f = open_target(argv[2], argv[3], argv[4]);
    if (!f) {
        out_str("? open failed\n");
        _sys_write(2, line, used);
        return 3;
    }
    for (op = ops; op < ops + have; op = end + 1) {
        end = memchr(op, '\n', (size_t)(ops + have - op));
        if (!end) break;
        *end = 0;
        run(f, op);
    }
    {
        int err = ferror(f);
        int r = f == stdout ? fflush(f) : fclose(f);
        out_str("close ");
        out_num(r);
        out_str(f == stdout ? (ferror(f) ? " 1\n" : " 0\n") : (err ? " 1\n" : " 0\n"));
    }
    _sys_write(2, line, used);
    return 0;
}
