/* Random mixes of reads, writes, pushed-back characters, seeks, flushes and buffer changes on
   every open mode, against a model of the file's bytes and the stream's position. A text
   stream reads each CR LF of the file as one newline and writes bytes as they are. Each read,
   count and ftell must agree with the model, the sentinel must stand at buf_end, a caller's
   buffer must be kept within its bounds, and the file must hold the model's bytes once the
   stream is closed. Direction changes follow ISO C: a seek or fflush between a write and a
   read, a seek between a read and a write unless the read met the end of the file. */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "files.h"

#define RUNS 1500
#define MAX_FILE 200000
#define MAX_IO (3 * 6144 + 2)
#define GUARD 16
#define AREAS 8

static unsigned long seed;

static unsigned pick(unsigned n) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return (unsigned)(seed % n);
}

/* Mostly the bytes that matter to text streams. */
static unsigned char some_byte(void) {
    static const char common[] = "ab\r\n\r\nz";
    return (unsigned char)(pick(8) ? common[pick(sizeof common - 1)] : (char)pick(256));
}

static struct {
    unsigned char bytes[MAX_FILE];
    long size, pos;
    int text, append, ungot, eof;
    int last;    /* 'r' after a read, 'w' after a write, 0 after a seek, an open or fflush */
    int met_end; /* the last read met the end of the file */
} m;

/* Caller's arrays for setvbuf, with guard bytes around what the stream is given. */
static char areas[AREAS][GUARD + 64 + GUARD];
static int area_size[AREAS], areas_used;

/* The operations of the run so far, printed when a check fails. */
static char trail[8192];
static long trail_n;

static void note(const char *what, long n) {
    char num[12];
    int k = 0;
    long len = (long)strlen(what);
    if (trail_n + len + 16 >= (long)sizeof trail) trail_n = 0;
    memcpy(trail + trail_n, what, (size_t)len);
    trail_n += len;
    trail[trail_n++] = ' ';
    if (n < 0) {
        trail[trail_n++] = '-';
        n = -n;
    }
    do num[k++] = (char)('0' + n % 10);
    while ((n /= 10) != 0);
    while (k) trail[trail_n++] = num[--k];
    trail[trail_n++] = '\n';
}

/* The next character a read delivers, or -1 at the end. */
static int model_char(void) {
    int c;
    if (m.ungot != -1) {
        c = m.ungot;
        m.ungot = -1;
        return c;
    }
    if (m.pos >= m.size) return -1;
    c = m.bytes[m.pos++];
    if (m.text && c == '\r' && m.pos < m.size && m.bytes[m.pos] == '\n') c = m.bytes[m.pos++];
    return c;
}

/* Up to n characters as fread delivers them; sets met_end and eof when fewer come. */
static long model_read(unsigned char *to, long n) {
    long k = 0;
    int c;
    while (k < n && (c = model_char()) != -1) to[k++] = (unsigned char)c;
    m.met_end = k < n;
    if (m.met_end) m.eof = 1;
    m.last = 'r';
    return k;
}

static void model_write(const unsigned char *p, long n) {
    if (!n) return;
    if (m.append) m.pos = m.size;
    while (m.size < m.pos) m.bytes[m.size++] = 0;
    memcpy(m.bytes + m.pos, p, (size_t)n);
    m.pos += n;
    if (m.pos > m.size) m.size = m.pos;
    m.last = 'w';
}

static int guards_intact(void) {
    int i, j;
    for (i = 0; i < areas_used; ++i)
        for (j = 0; j < GUARD; ++j)
            if (areas[i][j] != '#' || areas[i][GUARD + area_size[i] + j] != '#') return 0;
    return 1;
}

static long io_size(const FILE *f) {
    return pick(8) ? (long)pick(30) : (long)pick(3 * (unsigned)f->buf_size + 2);
}

static unsigned char data[MAX_IO], want[MAX_IO];

static void do_fread(FILE *f) {
    long n = io_size(f), k;
    int bytes = (int)pick(3);
    size_t got;
    note(bytes ? "fread" : "fread one item of", n);
    got = bytes ? fread(data, 1, (size_t)n, f) : fread(data, (size_t)n, 1, f);
    k = model_read(want, n);
    CHECK_INT(got, bytes ? k : k == n);
    if (bytes || k == n) CHECK_INT(memcmp(data, want, (size_t)k), 0);
}

static void do_fgets(FILE *f) {
    char line[16];
    int n = (int)pick(14), k = 0, c = 0;
    char *r;
    note("fgets", n);
    r = fgets(line, n, f);
    if (n <= 0) {
        CHECK(r == NULL);
        return;
    }
    while (k < n - 1 && (c = model_char()) != -1) {
        want[k++] = (unsigned char)c;
        if (c == '\n') break;
    }
    if (n > 1) {
        m.met_end = c == -1;
        m.last = 'r';
    }
    if (k == 0 && c == -1) {
        m.eof = 1;
        CHECK(r == NULL);
        return;
    }
    if (CHECK(r == line)) {
        CHECK_INT(line[k], 0);
        CHECK_INT(memcmp(line, want, (size_t)k), 0);
    }
}

static void do_write(FILE *f, int how) {
    long n = how == 2 ? 1 : io_size(f), i;
    if (m.size + n > MAX_FILE / 2) n = 0;
    for (i = 0; i < n; ++i) data[i] = some_byte();
    if (how == 0) {
        note("fwrite", n);
        CHECK_INT(fwrite(data, 1, (size_t)n, f), n);
    } else if (how == 1) {
        char text[48];
        long len;
        for (i = 0; i < n && i < 30; ++i) text[i] = data[i] ? (char)data[i] : 'q';
        text[i] = 0;
        note("fprintf", i);
        len = sprintf((char *)data, "%s|%d", text, (int)n);
        CHECK_INT(fprintf(f, "%s|%d", text, (int)n), len);
        n = len;
    } else {
        note("fputc", data[0]);
        CHECK_INT(fputc(data[0], f), data[0]);
    }
    model_write(data, n);
}

static void do_seek(FILE *f) {
    int how = (int)pick(5), r;
    long offset = 0, target = 0;
    fpos_t p;
    if (how == 0) {
        target = offset = (long)pick((unsigned)m.size + 6) - 2;
        note("fseek SEEK_SET", offset);
        r = fseek(f, offset, SEEK_SET);
    } else if (how == 1) {
        offset = (long)pick(30) - 15;
        target = m.pos + offset;
        note("fseek SEEK_CUR", offset);
        r = fseek(f, offset, SEEK_CUR);
    } else if (how == 2) {
        offset = 2 - (long)pick((unsigned)m.size + 3);
        target = m.size + offset;
        note("fseek SEEK_END", offset);
        r = fseek(f, offset, SEEK_END);
    } else if (how == 3) {
        note("rewind", 0);
        rewind(f);
        r = 0;
    } else {
        target = p = (fpos_t)pick((unsigned)m.size + 1);
        note("fsetpos", p);
        r = fsetpos(f, &p);
    }
    CHECK_INT(r, target < 0 ? -1 : 0);
    if (target >= 0) {
        m.pos = target;
        m.ungot = -1;
        m.eof = 0;
        m.last = 0;
    }
}

static void do_setvbuf(FILE *f) {
    int mode = 1 + (int)pick(3), user = (int)pick(2) && areas_used < AREAS;
    int size = user ? 10 + (int)pick(54) : 2 + (int)pick(20);
    char *area = NULL;
    if (user) {
        memset(areas[areas_used], '#', sizeof areas[0]);
        area = areas[areas_used] + GUARD;
        area_size[areas_used++] = size;
    }
    note(user ? "setvbuf, caller's area of" : "setvbuf", size);
    /* -1 is allowed: the unread bytes may not fit. The position is kept either way. */
    setvbuf(f, area, mode, (size_t)size);
}

static const char *const modes[] = {"r",  "w",  "a",  "rb",  "wb",  "ab",
                                    "r+", "w+", "a+", "r+b", "w+b", "a+b"};

static int run(void) {
    const char *mode = modes[pick(12)];
    int can_read = mode[0] == 'r' || strchr(mode, '+') != NULL;
    int can_write = mode[0] != 'r' || strchr(mode, '+') != NULL;
    int ops = 1 + (int)pick(50), i, failures = check_failures;
    long size = pick(4) ? (long)pick(300) : (long)pick(20000);
    static char back[MAX_FILE];
    FILE *f;

    trail_n = 0;
    areas_used = 0;
    note(mode, size);
    for (m.size = 0; m.size < size; ++m.size) m.bytes[m.size] = some_byte();
    put_file("mixes", (const char *)m.bytes, m.size);
    if (mode[0] == 'w') m.size = 0;
    m.text = strchr(mode, 'b') == NULL;
    m.append = mode[0] == 'a';
    m.pos = m.append ? m.size : 0;
    m.ungot = -1;
    m.eof = m.last = m.met_end = 0;
    f = fopen("mixes", mode);
    if (!CHECK(f != NULL)) return 0;
    for (i = 0; i < ops && check_failures == failures; ++i) {
        int op = (int)pick(13);
        int may_read = can_read && m.last != 'w';
        int may_write = can_write && m.ungot == -1 && (m.last != 'r' || m.met_end);
        if (op <= 3 && !may_read) op = 9;
        if (op >= 4 && op <= 6 && !may_write) op = 9;
        if (op == 0) {
            do_fread(f);
        } else if (op == 1) {
            int c = fgetc(f);
            note("fgetc", 0);
            CHECK_INT(c, model_read(want, 1) ? want[0] : EOF);
        } else if (op == 2) {
            do_fgets(f);
        } else if (op == 3) {
            int c = pick(4) ? 'a' + (int)pick(3) : pick(2) ? '\n' : '\r';
            note("ungetc", c);
            CHECK_INT(ungetc(c, f), m.ungot == -1 ? c : EOF);
            if (m.ungot == -1) {
                m.ungot = c;
                m.eof = 0; /* input to come again */
            }
        } else if (op <= 6) {
            do_write(f, op - 4);
        } else if (op == 7) {
            note("fwrite of nothing", 0);
            CHECK_INT(fwrite(data, 1, 0, f) + fwrite(data, 0, 1, f), 1);
        } else if (op == 8) {
            note("ftell", 0);
            CHECK_INT(ftell(f), m.pos);
        } else if (op <= 10) {
            do_seek(f);
        } else if (op == 11) {
            note("fflush", 0);
            CHECK_INT(fflush(f), 0);
            if (m.last == 'w') m.last = 0;
        } else {
            do_setvbuf(f);
        }
        CHECK_INT(feof(f), m.eof);
        CHECK_INT(ferror(f), 0);
        CHECK_INT(*f->buf_end, '\n');
        CHECK(f->buf_start <= f->cur && f->cur <= f->buf_end &&
              f->buf_end <= f->buf_start + f->buf_size);
        CHECK(guards_intact());
    }
    if (check_failures == failures) {
        note("fclose", 0);
        CHECK_INT(fclose(f), 0);
        CHECK(guards_intact());
        CHECK_INT(file_bytes("mixes", back, MAX_FILE), m.size);
        CHECK_INT(memcmp(back, m.bytes, (size_t)m.size), 0);
    }
    if (check_failures == failures) return 1;
    trail[trail_n] = 0;
    check_out(trail);
    return 0;
}

int main(void) {
    int i;
    for (i = 0; i < RUNS; ++i) {
        seed = 2654435761UL * (unsigned long)(i + 1);
        if (!run()) {
            check_out("in run ");
            check_out_num(i);
            check_out("\n");
            break;
        }
    }
    return check_done();
}
