/* The string and memory functions called with the stack 4, 8 and 12 bytes off the 16-byte
   alignment that the i386 ABI asks of a caller, as code built with
   -mpreferred-stack-boundary=2 or hand-written assembly may leave it. No function may assume
   the alignment of the stack (for a vector kept there): each call must neither fault nor give
   another result than the same call with an aligned stack. */
#include <string.h>
#include <velt/strings.h>
#include "check.h"

typedef unsigned long word;
typedef word (*three)(word, word, word);

/* skewed(f, skew, a, b, c) calls f(a, b, c) with the stack pointer skew bytes below a multiple
   of 16 at the call. */
word skewed(three f, word skew, word a, word b, word c);
__asm__(".text\n"
        ".globl skewed\n"
        ".type skewed, @function\n"
        "skewed:\n"
        "    push %ebp\n"
        "    mov %esp, %ebp\n"
        "    and $-16, %esp\n"
        "    sub $4, %esp\n"
        "    sub 12(%ebp), %esp\n"
        "    push 24(%ebp)\n"
        "    push 20(%ebp)\n"
        "    push 16(%ebp)\n"
        "    call *8(%ebp)\n"
        "    mov %ebp, %esp\n"
        "    pop %ebp\n"
        "    ret\n"
        ".size skewed, . - skewed\n");

#define LEN 300
static char text[LEN + 64], other[LEN + 64], dst[2 * LEN + 128], dst_aligned[2 * LEN + 128];

#define F(name) ((three)(void (*)(void))name)

struct call {
    const char *name;
    three f;
    int writes; /* the result is in dst: compared byte by byte */
};

static const struct call calls[] = {
    {"strlen", F(strlen), 0},   {"strcmp", F(strcmp), 0},   {"strncmp", F(strncmp), 0},
    {"memcmp", F(memcmp), 0},   {"strcoll", F(strcoll), 0}, {"strchr", F(strchr), 0},
    {"strrchr", F(strrchr), 0}, {"memchr", F(memchr), 0},   {"strspn", F(strspn), 0},
    {"strcspn", F(strcspn), 0}, {"strpbrk", F(strpbrk), 0}, {"strstr", F(strstr), 0},
    {"strcpy", F(strcpy), 1},   {"strncpy", F(strncpy), 1}, {"strcat", F(strcat), 1},
    {"strncat", F(strncat), 1}, {"memcpy", F(memcpy), 1},   {"memmove", F(memmove), 1},
    {"memset", F(memset), 1},   {"strnlen", F(strnlen), 0}, {"stpcpy", F(stpcpy), 1},
    {"stpncpy", F(stpncpy), 1},
};
#define CALLS (sizeof calls / sizeof calls[0])

/* The sets of 1 to 5 bytes that the span functions treat each their own way, and the bytes
   that strchr, memchr and strrchr look for: found late, or not at all. */
static const char *const sets[] = {"q", "qr", "qrs", "qrst", "qrstu", "abc", "cba"};
#define SETS (sizeof sets / sizeof sets[0])

/* The arguments of a call: the string at offset from its block, the other operand shifted by
   a further one byte, so that the compare and copy functions take their unaligned paths. */
static void arguments(size_t k, size_t set, size_t offset, word *a, word *b, word *c) {
    const char *s = text + offset, *t = other + offset + 1;
    const char *name = calls[k].name;
    *a = calls[k].writes ? (word)(dst + offset) : (word)s;
    *b = calls[k].writes ? (word)s : (word)t;
    *c = LEN - 8;
    if (!strcmp(name, "strchr") || !strcmp(name, "strrchr") || !strcmp(name, "memchr") ||
        !strcmp(name, "memset"))
        *b = (word)(unsigned char)sets[set][0];
    else if (!strcmp(name, "strspn") || !strcmp(name, "strcspn") || !strcmp(name, "strpbrk") ||
             !strcmp(name, "strstr"))
        *b = (word)sets[set];
}

static void reset(char *d) {
    memset(d, 'd', sizeof dst);
    d[40] = 0; /* strcat and strncat append here */
}

int main(void) {
    size_t i, k, set, offset;
    word skew;
    for (i = 0; i < LEN; ++i) {
        /* Letters a to p, then the end of the string; the other string differs near its end. */
        text[i] = (char)('a' + i % 16);
        other[i + 1] = text[i];
    }
    text[LEN - 20] = 'q';
    text[LEN - 10] = 'b';
    other[1 + LEN - 12] = 'z';

    for (k = 0; k < CALLS; ++k) {
        for (set = 0; set < SETS; ++set) {
            for (offset = 0; offset < 16; offset += 5) {
                word a, b, c, want, got;
                arguments(k, set, offset, &a, &b, &c);
                reset(dst);
                want = skewed(calls[k].f, 0, a, b, c);
                if (calls[k].writes) memcpy(dst_aligned, dst, sizeof dst);
                for (skew = 4; skew < 16; skew += 4) {
                    reset(dst);
                    got = skewed(calls[k].f, skew, a, b, c);
                    CHECK_INT_CASE(calls[k].name, (long)got, (long)want);
                    if (calls[k].writes)
                        CHECK_INT_CASE(calls[k].name, memcmp(dst, dst_aligned, sizeof dst), 0);
                }
            }
        }
    }
    return check_done();
}
