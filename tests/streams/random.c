/* Streams under random sequences of reads, writes, seeks, ungetc, fflush and setvbuf on every
   open mode, against a model of the file: its bytes, the position, the end-of-file indicator and
   the pushed-back character. Each operation's result, the bytes it delivered and the position
   afterwards must be the model's; at the end the file must hold the model's bytes.

   The model follows velt's rules: a text stream turns each CR LF of the file into one newline
   (a CR that ends the file is an ordinary byte); positions count the file's bytes; a read may
   follow a write at once (what is pending is written first); a write may follow a read only at
   the end of the file or after a positioning (as ISO C has it), lands at the end of the file on
   an append stream whatever the position, and changes nothing when it writes nothing; setvbuf
   keeps the position.

   random [SEQUENCES [SEED]]: SEQUENCES runs of 300 operations for each mode (12 by default). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "files.h"
#include "xorshift.h"

#define MAXF 100000
/* The file stops growing here, so that no write passes MAXF. */
#define GROWTH 60000
#define OPS 300

static long below(long n) {
    return (long)(xs_next() % (unsigned long)n);
}

struct model {
    unsigned char d[MAXF + 8];
    long size, pos;
    int eof, ungot;
    int readable, writable, append, text;
    int reading;    /* the last transfer was a read and no positioning followed */
    size_t bufsize; /* the data area's size, which bounds the input a stream holds unread */
};

static struct model m;
static char got[MAXF + 8], want[MAXF + 8], data[MAXF];
static char areas[2][10000];
static int area_turn;
static long step;
static const char *mode_name;

static int tracing;

/* With a third argument every operation is named on descriptor 2. */
static void note(const char *what, long v) {
    if (!tracing) return;
    check_out(what);
    check_out(" ");
    check_out_num(v);
    check_out(" pos ");
    check_out_num(m.pos);
    check_out(" size ");
    check_out_num(m.size);
    check_out("\n");
}

static void fail_context(void) {
    check_out("  (mode ");
    check_out(mode_name);
    check_out(", operation ");
    check_out_num(step);
    check_out(")\n");
}

#define EXPECT(what, g, w)                                                                         \
    do {                                                                                           \
        if (!check_int_at(__FILE__, __LINE__, what, (long)(g), (long)(w))) fail_context();         \
    } while (0)

/* The model's next character from the file at its position, or EOF; *used gets the bytes of
   the file it stands for (a CR LF pair of a text stream is one newline). */
static int file_char(long at, long *used) {
    if (at >= m.size) {
        *used = 0;
        return EOF;
    }
    *used = 1;
    if (m.text && m.d[at] == '\r' && at + 1 < m.size && m.d[at + 1] == '\n') {
        *used = 2;
        return '\n';
    }
    return m.d[at];
}

/* Up to n characters as a read delivers them, the pushed-back one first; stops after a newline
   when line is set. Returns the number delivered and moves the model on. */
static long model_read(char *out, long n, int line) {
    long k = 0, used;
    if (n > 0 && m.ungot != -1) {
        out[k++] = (char)m.ungot;
        m.ungot = -1;
        if (line && out[0] == '\n') return k;
    }
    while (k < n) {
        int c = file_char(m.pos, &used);
        if (c == EOF) break;
        out[k++] = (char)c;
        m.pos += used;
        if (line && c == '\n') break;
    }
    return k;
}

static void model_write(const char *src, long n) {
    long at = m.append ? m.size : m.pos, i;
    /* Writing nothing leaves everything as it was: no hole, no move to the end. */
    if (!n) return;
    m.reading = 0;
    if (at + n > MAXF) n = MAXF - at;
    for (i = m.size; i < at; ++i) m.d[i] = 0;
    for (i = 0; i < n; ++i) m.d[at + i] = (unsigned char)src[i];
    if (at + n > m.size) m.size = at + n;
    m.pos = at + n;
    m.reading = 0;
}

/* Bytes for a write: newlines and CRs often, so that the text reader finds pairs. */
static long some_bytes(char *p, long n, int nul) {
    long i;
    for (i = 0; i < n; ++i) {
        long k = below(20);
        p[i] = k == 0 ? '\n' : k == 1 ? '\r' : (char)(below(2) ? 'a' + below(26) : below(256));
        if (!nul && !p[i]) p[i] = 'z';
    }
    return n;
}

static long some_size(void) {
    static const long sizes[] = {0, 1, 2, 3, 5, 10, 99, 1000, 6143, 6144, 6145, 12288, 13000};
    return below(3) ? below(40) : sizes[below(sizeof sizes / sizeof sizes[0])];
}

static void check_state(FILE *f) {
    EXPECT("ftell", ftell(f), m.pos);
    EXPECT("feof", feof(f) != 0, m.eof);
    EXPECT("ferror", ferror(f), 0);
}

static void do_read(FILE *f) {
    long n, k, r;
    char *s;
    switch (below(5)) {
    case 0: /* fread of bytes */
        n = some_size();
        memset(got, '#', (size_t)n + 1);
        note("fread", n);
        r = (long)fread(got, 1, (size_t)n, f);
        k = model_read(want, n, 0);
        if (k < n) m.eof = 1;
        EXPECT("fread", r, k);
        if (!check_mem_at(__FILE__, __LINE__, "fread's bytes", got, r < k ? r : k, want, k))
            fail_context();
        break;
    case 1: { /* fread of items */
        long size = 1 + below(7), count = below(10);
        note("fread items", size * count);
        r = (long)fread(got, (size_t)size, (size_t)count, f);
        k = model_read(want, size * count, 0);
        if (k < size * count) m.eof = 1;
        EXPECT("fread items", r, k / size);
        if (!check_mem_at(__FILE__, __LINE__, "fread's items", got, k, want, k)) fail_context();
        break;
    }
    case 2: /* fgetc, getc */
        note("fgetc", 0);
        r = below(2) ? fgetc(f) : getc(f);
        k = model_read(want, 1, 0);
        if (!k) m.eof = 1;
        EXPECT("fgetc", r, k ? (unsigned char)want[0] : EOF);
        break;
    default: { /* fgets */
        static const int limits[] = {-5, 0, 1, 2, 3, 5, 80, 7000};
        int lim = limits[below(8)];
        memset(got, '#', sizeof got);
        note("fgets", lim);
        s = fgets(got, lim, f);
        if (lim <= 0) {
            EXPECT("fgets with n <= 0", s == NULL, 1);
            break;
        }
        k = model_read(want, lim - 1, 1);
        if (lim > 1 && k == 0) {
            m.eof = 1;
            EXPECT("fgets at the end", s == NULL, 1);
            break;
        }
        EXPECT("fgets", s == got, 1);
        want[k] = 0;
        if (!check_mem_at(__FILE__, __LINE__, "fgets' line", got, k + 1, want, k + 1))
            fail_context();
    }
    }
    m.reading = 1;
}

static void do_write(FILE *f) {
    long n, r;
    switch (below(4)) {
    case 0:
        n = some_bytes(data, some_size(), 1);
        note("fwrite", n);
        r = (long)fwrite(data, 1, (size_t)n, f);
        EXPECT("fwrite", r, n);
        model_write(data, n);
        break;
    case 1:
        some_bytes(data, 1, 1);
        note("fputc", (unsigned char)data[0]);
        r = below(2) ? fputc(data[0], f) : putc(data[0], f);
        EXPECT("fputc", r, data[0]);
        model_write(data, 1);
        break;
    case 2:
        n = some_bytes(data, some_size(), 0);
        data[n] = 0;
        note("fputs", n);
        EXPECT("fputs", fputs(data, f), 0);
        model_write(data, n);
        break;
    default: {
        long v = (long)xs_next();
        n = sprintf(want, "<%ld|%-5s>", v, "ab");
        note("fprintf", n);
        EXPECT("fprintf", fprintf(f, "<%ld|%-5s>", v, "ab"), n);
        model_write(want, n);
    }
    }
}

static void do_seek(FILE *f) {
    long off, target;
    int whence = (int)below(3), r;
    if (whence == SEEK_SET) {
        off = below(4) ? below(m.size + 20) - 10 : below(3) - 1;
        target = off;
    } else if (whence == SEEK_CUR) {
        off = below(40) - 20;
        target = m.pos + off;
    } else {
        off = below(4) ? -below(m.size + 3) + 1 : 0;
        target = m.size + off;
    }
    switch (below(4)) {
    case 0:
        rewind(f);
        target = 0;
        r = 0;
        break;
    case 1: {
        fpos_t p;
        CHECK_INT(fgetpos(f, &p), 0);
        EXPECT("fgetpos", p, m.pos);
        r = fsetpos(f, &p);
        target = m.pos;
        break;
    }
    default:
        r = fseek(f, off, whence);
    }
    note(whence == SEEK_SET ? "fseek set" : whence == SEEK_CUR ? "fseek cur" : "fseek end", target);
    if (target < 0) {
        EXPECT("fseek before the start", r, -1);
        return;
    }
    EXPECT("fseek", r, 0);
    m.pos = target;
    m.eof = 0;
    m.ungot = -1;
    m.reading = 0;
}

/* A stream may hold unread input (a read-only one even after a seek within its load), which
   must fit the new area: smaller areas are tried only where none can be held. */
static void do_setvbuf(FILE *f) {
    static const size_t sizes[] = {1, 2, 3, 9, 10, 11, 17, 100, 6144, 6152, 10000};
    size_t size = sizes[below(11)], data_size;
    int mode = (int)below(3) + 1, r;
    char *buf = below(2) ? areas[area_turn ^= 1] : NULL;
    if (buf && size > sizeof areas[0]) size = sizeof areas[0];
    data_size = buf ? size - 8 : size;
    if (mode != _IONBF && data_size < m.bufsize && (m.reading || !m.writable)) return;
    note(mode == _IONBF   ? "setvbuf none"
         : mode == _IOLBF ? "setvbuf line"
                          : "setvbuf full",
         (long)size);
    r = setvbuf(f, buf, mode, size);
    if (mode != _IONBF && (buf ? size <= 9 : size <= 1)) {
        EXPECT("setvbuf refused", r, -1);
        return;
    }
    EXPECT("setvbuf", r, 0);
    if (mode != _IONBF) m.bufsize = data_size;
}

static void run_sequence(const char *mode) {
    static const char *name = "model";
    FILE *f;
    long i, n = below(3) && mode[0] != 'w' ? below(15000) : 0;
    m.text = !strchr(mode, 'b');
    m.readable = mode[0] == 'r' || strchr(mode, '+') != NULL;
    m.writable = mode[0] != 'r' || strchr(mode, '+') != NULL;
    m.append = mode[0] == 'a';
    some_bytes((char *)m.d, n, 1);
    /* A new file each time: the kernel flushes a file that is truncated right after a write. */
    _sys_unlink(name);
    put_file(name, (const char *)m.d, n);
    m.size = mode[0] == 'w' ? 0 : n;
    m.pos = m.append ? m.size : 0;
    m.eof = 0;
    m.ungot = -1;
    m.reading = 0;
    m.bufsize = BUFSIZ;
    mode_name = mode;
    f = fopen(name, mode);
    if (!CHECK(f != NULL)) return;
    for (step = 0; step < OPS; ++step) {
        long k = below(100);
        if (k < 30 && m.readable) {
            do_read(f);
        } else if (k < 55 && m.writable && m.ungot == -1 && m.size < GROWTH &&
                   (!m.reading || m.pos >= m.size)) {
            do_write(f);
        } else if (k < 70) {
            do_seek(f);
        } else if (k < 78 && m.readable) {
            int c = below(4) ? (int)below(256) : EOF;
            int r = ungetc(c, f);
            note("ungetc", c);
            if (c == EOF || m.ungot != -1) {
                EXPECT("ungetc refused", r, EOF);
            } else {
                EXPECT("ungetc", r, c);
                m.ungot = c;
                m.eof = 0;
            }
        } else if (k < 85) {
            note("fflush", 0);
            EXPECT("fflush", fflush(f), 0);
        } else if (k < 90) {
            do_setvbuf(f);
        } else if (k < 93) {
            note("clearerr", 0);
            clearerr(f);
            m.eof = 0;
        }
        check_state(f);
    }
    CHECK_INT(fclose(f), 0);
    n = file_bytes(name, got, sizeof got);
    EXPECT("the file's size", n, m.size);
    for (i = 0; i < n && i < m.size && got[i] == (char)m.d[i]; ++i) {
    }
    EXPECT("the file's first byte that differs", i, n < m.size ? n : m.size);
}

int main(int argc, char **argv) {
    static const char *modes[] = {"r",   "rb",  "r+", "rb+", "r+b", "w",   "wb", "w+",
                                  "wb+", "w+b", "a",  "ab",  "a+",  "ab+", "a+b"};
    long sequences = 12, seed = 1, i, j;
    if (argc > 1) sequences = atol(argv[1]);
    if (argc > 2) seed = atol(argv[2]);
    tracing = argc > 3;
    xs_seed((unsigned long)seed);
    for (i = 0; i < sequences; ++i)
        for (j = 0; j < (long)(sizeof modes / sizeof modes[0]); ++j) run_sequence(modes[j]);
    return check_done();
}
