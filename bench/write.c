/* Writing through stdout: lines of single characters with putc and putchar, short lines with
   fputs and puts, and larger blocks with fwrite, in a fixed pseudo-random mix.
   bench/run design: stdout is line buffered, so that each line is one kernel write

   The last line holds the number of bytes written before it and a hash of those bytes:
   h = h * 31 + byte over the whole output, modulo 2 to the 32nd. A string's own hash and 31 to
   the power of its length let a whole string be folded in with one multiply and one add, so
   the check costs little beside the writing it checks. */
#include <stdio.h>
#include <string.h>

#define ROUNDS 100000L
#define POOL 8192
#define BLOCK_AREA 70000

static unsigned long seed = 12345;

static unsigned next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return (unsigned)(seed >> 16) & 0x7fff;
}

/* An output string with the hash of its bytes and 31 to the power of its length. */
struct piece {
    const char *s;
    size_t len;
    unsigned long hash, power;
};

static unsigned long total, hash;
static long failures;

static void measure(struct piece *p, const char *s, size_t len) {
    size_t i;
    p->s = s;
    p->len = len;
    p->hash = 0;
    p->power = 1;
    for (i = 0; i < len; ++i) {
        p->hash = (p->hash * 31 + (unsigned char)s[i]) & 0xffffffffUL;
        p->power = (p->power * 31) & 0xffffffffUL;
    }
}

static void fold(const struct piece *p) {
    hash = (hash * p->power + p->hash) & 0xffffffffUL;
    total += p->len;
}

static void fold_char(int c) {
    hash = (hash * 31 + (unsigned char)c) & 0xffffffffUL;
    ++total;
}

static const char *const lines[] = {
    "ok\n",
    "\n",
    "status: running\n",
    "warning: disk nearly full\n",
    "x = 1, y = 2, z = 3\n",
    "The quick brown fox jumps over the lazy dog.\n",
    "[",
    "] ",
    "  ",
    "-> ",
    "end of record",
    "key=value; other_key=other_value; third=3\n",
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n",
    "a\nb\nc\n",
    "no newline at the end of this one",
    "\tindented\twith\ttabs\n",
};
#define NLINES (sizeof lines / sizeof lines[0])

static const char *const words[] = {
    "",
    "done",
    "hello, world",
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit",
    "0123456789abcdef",
    "--------------------------------------------------------------------------------",
    "two\nlines",
    "a somewhat longer line of output that a program might print to report its progress",
};
#define NWORDS (sizeof words / sizeof words[0])

/* (offset, length) within the block area: some span text lines, some binary bytes without a
   newline, and the lengths sit below, at and above the usual buffer sizes. */
static const size_t blocks[][2] = {
    {0, 300},     {1000, 1500},  {40000, 4000}, {3000, 4096},   {45000, 6144},
    {2000, 8192}, {50000, 9000}, {100, 20000},  {36000, 30000}, {0, 65536},
};
#define NBLOCKS (sizeof blocks / sizeof blocks[0])

static char pool[POOL];
static char area[BLOCK_AREA];
static struct piece line_piece[NLINES], word_piece[NWORDS], block_piece[NBLOCKS];
static const struct piece newline_piece = {"\n", 1, '\n', 31};

static void prepare(void) {
    static const char letters[] =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,;:-";
    size_t i, col = 0;
    for (i = 0; i < POOL; ++i) pool[i] = letters[next() % (sizeof letters - 1)];
    /* Text lines of 40 to 99 characters in the first 40000 bytes, binary bytes after them
       with every newline turned into something else. */
    for (i = 0; i < 40000; ++i) {
        if (col >= 40 + next() % 60) {
            area[i] = '\n';
            col = 0;
        } else {
            area[i] = letters[next() % (sizeof letters - 1)];
            ++col;
        }
    }
    for (; i < BLOCK_AREA; ++i) {
        int c = (int)(next() & 0xff);
        area[i] = (char)(c == '\n' ? 0xff : c);
    }
    for (i = 0; i < NLINES; ++i) measure(&line_piece[i], lines[i], strlen(lines[i]));
    for (i = 0; i < NWORDS; ++i) measure(&word_piece[i], words[i], strlen(words[i]));
    for (i = 0; i < NBLOCKS; ++i) measure(&block_piece[i], area + blocks[i][0], blocks[i][1]);
}

/* One line of single characters, alternating between putc and putchar every other round. */
static void characters(unsigned r, long round) {
    const char *p = pool + (r * 7) % (POOL - 128);
    size_t n = 8 + r % 72, i;
    if (round & 1) {
        for (i = 0; i < n; ++i) {
            if (putc(p[i], stdout) == EOF) ++failures;
            fold_char(p[i]);
        }
    } else {
        for (i = 0; i < n; ++i) {
            if (putchar(p[i]) == EOF) ++failures;
            fold_char(p[i]);
        }
    }
    if (putchar('\n') == EOF) ++failures;
    fold_char('\n');
}

static void block(unsigned r) {
    const struct piece *b = &block_piece[r % NBLOCKS];
    size_t done;
    /* The same bytes as one item, as bytes, or as 16-byte records with a whole number of
       records, so that each item-count rule is in the mix. */
    switch ((r >> 4) % 3) {
    case 0:
        done = fwrite(b->s, b->len, 1, stdout) == 1 ? b->len : 0;
        break;
    case 1:
        done = fwrite(b->s, 1, b->len, stdout);
        break;
    default:
        done = fwrite(b->s, 16, b->len / 16, stdout) * 16;
        if (done == b->len - b->len % 16 && b->len % 16)
            done += fwrite(b->s + done, 1, b->len % 16, stdout);
        break;
    }
    if (done != b->len) ++failures;
    fold(b);
}

static void hex(char *out, unsigned long v) {
    int i;
    for (i = 7; i >= 0; --i, v >>= 4) out[i] = "0123456789abcdef"[v & 15];
    out[8] = 0;
}

static void decimal(char *out, unsigned long v) {
    char tmp[12];
    int n = 0;
    do tmp[n++] = (char)('0' + v % 10);
    while (v /= 10);
    while (n) *out++ = tmp[--n];
    *out = 0;
}

int main(void) {
    char line[64], num[12];
    long round;
    prepare();
    for (round = 0; round < ROUNDS; ++round) {
        unsigned r = next(), k;
        characters(r, round);
        for (k = 0; k <= r % 4; ++k) {
            const struct piece *p = &line_piece[((r >> 2) + k) % NLINES];
            if (fputs(p->s, stdout) == EOF) ++failures;
            fold(p);
        }
        if (r & 0x100) {
            const struct piece *w = &word_piece[(r >> 9) % NWORDS];
            if (puts(w->s) == EOF) ++failures;
            fold(w);
            fold(&newline_piece);
        }
        if ((r >> 5) % 16 == 0) block(r >> 9);
        if (round % 4096 == 4095 && fflush(stdout) == EOF) ++failures;
    }
    strcpy(line, "write: ");
    decimal(num, total);
    strcat(line, num);
    strcat(line, " bytes, hash ");
    hex(num, hash);
    strcat(line, num);
    if (failures) strcat(line, ", some writes failed");
    puts(line);
    return 0;
}
