/* The scanf family as a table of cases: input, format, the kinds of the arguments handed over,
   the result, what was stored, and (for a stream) what the next reads return. Every case runs
   through sscanf on the text and through fscanf on a file holding the same bytes.

   Each argument is a slot filled with 0xA5 bytes before the call; what was stored is rendered
   as text, one word per argument, "-" for a slot left untouched. Kinds: i int, u unsigned,
   h short, H unsigned short, l long, b signed char, c char, s string, p pointer, f float, d
   double and q long long (their bits in hexadecimal), n an int written by %n. A slot is also
   checked for bytes written past what its kind holds: a short store touches two bytes, a char
   one, a string its length and its null byte. */
#include <stdio.h>
#include <string.h>
#include "check.h"

#define SLOTS 4
#define SLOT_SIZE 48
#define MARK 0xA5

struct scan_case {
    const char *input;
    const char *format;
    const char *kinds;
    int result;
    const char *stored;
    const char *rest; /* what the stream gives after the scan */
};

static const struct scan_case cases[] = {
    /* white space, literals, suppression */
    {"12 34", "%*d %d", "i", 2, "34", ""},
    {"12", "%d %n", "in", 1, "12 2", ""},
    {"  \t\n7", "%d", "i", 1, "7", ""},
    {" x", "%c", "c", 1, " ", "x"},
    {" x", " %c", "c", 1, "x", ""},
    {"a=5;", "a = %d;", "i", 1, "5", ""},
    {"a5", "b%d", "i", 0, "-", "a5"},
    {"12x", "%dy%d", "ii", 1, "12 -", "x"},
    {"\xe9\xffx", "\xe9\xff%c", "c", 1, "x", ""},
    {"\xe9x", "\xe8%c", "c", 0, "-", "\xe9x"},
    {"", "", "", 0, "", ""},
    {"abc", "", "", 0, "", "abc"},
    /* end of input: 0, never EOF */
    {"", "%d", "i", 0, "-", ""},
    {"   ", "%s", "s", 0, "", ""},
    {"   ", "%d", "i", 0, "-", ""},
    {"5", "%d%d", "ii", 1, "5 -", ""},
    {"", "%c%n", "cn", 0, "- 0", ""},
    /* integers */
    {"-12 +12", "%d%d", "ii", 2, "-12 12", ""},
    {"0x1A 017 08", "%i %i %i", "iii", 3, "26 15 8", ""},
    {"-010 0x x -0X1fx", "%i%i%i%i", "iiii", 4, "-8 0 0 -31", ""},
    {"0X1f 1x2", "%x %X", "uu", 2, "31 18", ""},
    {"FfX1g", "%x", "u", 1, "4081", "g"},
    {"17x 19", "%o%*c%o", "uu", 3, "15 17", ""},
    {"0x10", "%d", "i", 1, "0", "x10"},
    {"-5", "%u", "u", 1, "5", ""},
    {"4294967297 -2147483649", "%u%d", "ui", 2, "1 2147483647", ""},
    {"70000 -1 -32769", "%hd%hu%hi", "hHh", 3, "4464 1 32767", ""},
    {"123456", "%ld", "l", 1, "123456", ""},
    {"7", "%hld", "l", 1, "7", ""},
    {"12345", "%2d", "i", 1, "12345", ""},
    {"-x", "%d", "i", 0, "-", "x"},
    {"+", "%d", "i", 0, "-", ""},
    {"1f -10", "%p%p", "pp", 2, "1f 10", ""},
    /* the length modifiers of ISO C 1999: 8-byte stores wrap modulo 2 to the 64th */
    {"-9223372036854775808 18446744073709551615", "%lld%llu", "qq", 2,
     "8000000000000000 ffffffffffffffff", ""},
    {"18446744073709551617 -0x123456789abcdef0", "%lli%jx", "qq", 2,
     "0000000000000001 123456789abcdef0", ""},
    {"4294967296 -1 300 -129", "%jd%hhd%hhu%hhi", "qbbb", 4, "0000000100000000 -1 44 127",
     ""},
    {"-7 9 70000", "%zd%tu%hlld", "iiq", 3, "-7 9 0000000000011170", ""},
    {"12 ab", "%d%hhn %lln%zn", "ibqi", 1, "12 2 0000000000000003 3", "ab"},
    {"ab", "%*c%jn%tn", "qi", 1, "0000000000000001 1", "b"},
    {"5", "%Ld%jd", "q", 0, "-", "5"},
    /* floating values */
    {"1.50 100.5 2e3 1e+2", "%f %e %g %E", "ffff", 4, "3fc00000 42c90000 44fa0000 42c80000", ""},
    {"-2.5 .001 0", "%G%f%f", "fff", 3, "c0200000 3a83126f 00000000", ""},
    {"0.1 1e40 -0", "%lf%le%lg", "ddd", 3, "3fb999999999999a 483d6329f1c35ca5 8000000000000000",
     ""},
    {"1e-300 1.2345678901234567e300", "%lf%lf", "dd", 2, "01a56e1fc2f8f359 7e3d7ee8bcbbd351", ""},
    {"1e40 1e-50", "%f%f", "ff", 2, "7f800000 00000000", ""},
    {"123456789000e-3", "%f", "f", 1, "4ceb79a3", ""},
    {"1e", "%f", "f", 0, "-", ""},
    {"1e+x", "%f", "f", 0, "-", "x"},
    {".", "%f", "f", 0, "-", ""},
    {"-.e1", "%f", "f", 0, "-", ""},
    {"1.2.3", "%f%n", "fn", 1, "3f99999a 3", ".3"},
    {"1e5e2", "%f", "f", 1, "47c35000", "e2"},
    {"1-2", "%f", "f", 1, "3f800000", "-2"},
    {"1e-+2", "%f", "f", 0, "-", "+2"},
    {"5", "%hf", "f", 1, "40a00000", ""},
    /* a huge exponent saturates: no wrap modulo 2 to the 32nd */
    {"1e4294967297 1e2147483648", "%lf%lf", "dd", 2, "7ff0000000000000 7ff0000000000000", ""},
    {"1e-4294967295 -1e-2147483649", "%lf%lf", "dd", 2, "0000000000000000 8000000000000000",
     ""},
    {"0.000001e4294967302", "%f", "f", 1, "7f800000", ""},
    /* strings and characters */
    {"abcdef", "%3s%s", "ss", 2, "abc def", ""},
    {"ab cd", "%5s", "s", 1, "ab", " cd"},
    {"ab", "%0s", "s", 1, "", "ab"},
    {"abcdef", "%5c", "c", 1, "a", "bcdef"},
    {"a", "%c%c%n", "ccn", 1, "a - 1", ""},
    {"xy", "%*c%c", "c", 2, "y", ""},
    /* scan sets */
    {"abcd", "%[abc]", "s", 1, "abc", "d"},
    {"x,y", "%[^,]", "s", 1, "x", ",y"},
    {"]a]b", "%[]a]", "s", 1, "]a]", "b"},
    {"a]^b", "%[^]^]", "s", 1, "a", "]^b"},
    {"a-cb", "%[a-c]", "s", 1, "a-c", "b"},
    {"", "%[a]", "s", 0, "-", ""},
    {"b", "%[a]", "s", 0, "-", "b"},
    {"aab", "%[a]b%n", "sn", 1, "aa 3", ""},
    {"aaaa", "%2[a]%s", "ss", 2, "aa aa", ""},
    {"abc", "%[abc", "s", 0, "-", "abc"},
    {"abc", "%[", "s", 0, "-", "abc"},
    {"abc", "%[^", "s", 0, "-", "abc"},
    /* %n and %% */
    {"abc", "%*s%n", "n", 1, "3", ""},
    {"abc", "%*s%*n", "n", 1, "3", ""},
    {"  12  ", "%n%d%n %n", "nini", 1, "0 12 4 6", ""},
    {"ab", "%*c%hn", "h", 1, "1", "b"},
    {"%5", "%%%d", "i", 1, "5", ""},
    {" %5", "%%%d", "i", 0, "-", " %5"},
    {"5", "%%%d", "i", 0, "-", "5"},
    /* letters that are not conversions, and formats that end right after a %, l, h or width */
    {"5", "%y%d", "i", 1, "5", ""},
    {"f1", "%Lf%d", "i", 1, "1", ""},
    {"5", "%5*d", "", 0, "", "5"},
    {"5", "%d%", "i", 1, "5", ""},
    {"5", "%d%*", "i", 1, "5", ""},
    {"5", "%d%5l", "i", 1, "5", ""},
};

static unsigned char slots[SLOTS][SLOT_SIZE];

static char *put_text(char *out, const char *s) {
    while (*s) *out++ = *s++;
    return out;
}

static char *put_unsigned(char *out, unsigned long v, unsigned base) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v % base];
        v /= base;
    } while (v);
    while (n) *out++ = digits[--n];
    return out;
}

static char *put_signed(char *out, long v) {
    if (v < 0) {
        *out++ = '-';
        return put_unsigned(out, 0ul - (unsigned long)v, 10);
    }
    return put_unsigned(out, (unsigned long)v, 10);
}

static char *put_bits(char *out, const unsigned char *b, int n) {
    while (n--) {
        *out++ = "0123456789abcdef"[b[n] >> 4];
        *out++ = "0123456789abcdef"[b[n] & 15];
    }
    return out;
}

/* Bytes of a slot that a store of this kind may touch. */
static int slot_bytes(int kind, const unsigned char *slot) {
    switch (kind) {
    case 'h':
    case 'H':
        return 2;
    case 'c':
        return 1;
    case 'b':
        return 1;
    case 'd':
    case 'q':
        return 8;
    case 's': {
        int n = 0;
        while (n < SLOT_SIZE - 1 && slot[n] != MARK && slot[n]) ++n;
        return n + 1;
    }
    default:
        return 4;
    }
}

/* One word per argument; returns 0 when a slot was written past its kind. */
static int render(const char *kinds, char *out) {
    int i, tidy = 1;
    for (i = 0; kinds[i]; ++i) {
        const unsigned char *s = slots[i];
        int k, n = slot_bytes(kinds[i], s);
        if (i) *out++ = ' ';
        for (k = n; k < SLOT_SIZE; ++k) tidy &= s[k] == MARK;
        if (s[0] == MARK && s[n - 1] == MARK) {
            *out++ = '-';
            continue;
        }
        switch (kinds[i]) {
        case 'i':
        case 'n': {
            int v;
            memcpy(&v, s, sizeof v);
            out = put_signed(out, v);
            break;
        }
        case 'u': {
            unsigned v;
            memcpy(&v, s, sizeof v);
            out = put_unsigned(out, v, 10);
            break;
        }
        case 'l': {
            long v;
            memcpy(&v, s, sizeof v);
            out = put_signed(out, v);
            break;
        }
        case 'h': {
            short v;
            memcpy(&v, s, sizeof v);
            out = put_signed(out, v);
            break;
        }
        case 'H': {
            unsigned short v;
            memcpy(&v, s, sizeof v);
            out = put_unsigned(out, v, 10);
            break;
        }
        case 'p': {
            void *v;
            memcpy(&v, s, sizeof v);
            out = put_unsigned(out, (unsigned long)v, 16);
            break;
        }
        case 'b':
            out = put_signed(out, (signed char)s[0]);
            break;
        case 'c':
            *out++ = (char)s[0];
            break;
        case 's':
            out = put_text(out, (const char *)s);
            break;
        case 'f':
            out = put_bits(out, s, 4);
            break;
        default:
            out = put_bits(out, s, 8);
            break;
        }
    }
    *out = 0;
    return tidy;
}

static void run(const struct scan_case *t, FILE *stream) {
    char got[256];
    int result;
    memset(slots, MARK, sizeof slots);
    if (stream) {
        result = fscanf(stream, t->format, slots[0], slots[1], slots[2], slots[3]);
    } else {
        result = sscanf(t->input, t->format, slots[0], slots[1], slots[2], slots[3]);
    }
    CHECK_INT_CASE(t->format, result, t->result);
    CHECK_INT_CASE(t->format, render(t->kinds, got), 1);
    CHECK_STR_CASE(t->format, got, t->stored);
    if (stream) {
        char rest[64];
        int n = 0, c;
        while (n < 63 && (c = fgetc(stream)) != EOF) rest[n++] = (char)c;
        rest[n] = 0;
        CHECK_STR_CASE(t->format, rest, t->rest);
    }
}

/* A binary stream over the case's input, in a file of the test's own directory. */
static FILE *stream_of(const char *input, size_t n) {
    FILE *f = fopen("input", "wb");
    if (!f || fwrite(input, 1, n, f) != n || fclose(f) != 0) return 0;
    return fopen("input", "rb");
}

int main(void) {
    unsigned i;
    FILE *f;
    char text[8];
    int v = 0, n = 0;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        run(&cases[i], 0);
        f = stream_of(cases[i].input, strlen(cases[i].input));
        if (!CHECK(f != 0)) break;
        run(&cases[i], f);
        fclose(f);
    }

    /* A null byte from a stream is an ordinary character, stored by %s and taken by a negated
       scan set; it ends a floating number, and the next call starts with it. */
    f = stream_of("a\0b 7 1.5\0x\0y,z", 15);
    if (CHECK(f != 0)) {
        float x = 0;
        CHECK_INT(fscanf(f, "%s%d%f%n", text, &v, &x, &n), 3);
        CHECK_MEM(text, "a\0b", 4);
        CHECK_INT(v, 7);
        CHECK(x == 1.5f);
        CHECK_INT(n, 9);
        CHECK_INT(fscanf(f, "%[^,]%n", text, &n), 1);
        CHECK_MEM(text, "\0x\0y", 5);
        CHECK_INT(n, 4);
        CHECK_INT(fgetc(f), ',');
        fclose(f);
    }
    /* Decimals of any length give the value of their digits. */
    {
        static char text[5100];
        static const double third = 1.0 / 3;
        double d = 0;
        strcpy(text, "0.");
        memset(text + 2, '3', 5000);
        strcpy(text + 5002, " 1");
        CHECK_INT(sscanf(text, "%lf%n", &d, &n), 1);
        CHECK(d == third);
        CHECK_INT(n, 5002);
        text[0] = '1';
        memset(text + 1, '0', 5000);
        strcpy(text + 5001, "e-4990");
        CHECK_INT(sscanf(text, "%lf", &d), 1);
        CHECK(d == 1e10);
        strcpy(text, "0.");
        memset(text + 2, '0', 4999);
        strcpy(text + 5001, "1e5000");
        CHECK_INT(sscanf(text, "%lf", &d), 1);
        CHECK(d == 1);
    }
    /* Fields read one call after another: each call starts at the character that ended the
       last one, and %n counts from the start of its own call. */
    f = stream_of("12ab 34,5", 9);
    if (CHECK(f != 0)) {
        CHECK_INT(fscanf(f, "%d", &v), 1);
        CHECK_INT(v, 12);
        CHECK_INT(fscanf(f, "%2s%n", text, &n), 1);
        CHECK_STR(text, "ab");
        CHECK_INT(n, 2);
        CHECK_INT(fscanf(f, "%d%n", &v, &n), 1);
        CHECK_INT(v, 34);
        CHECK_INT(n, 3);
        CHECK_INT(fgetc(f), ',');
        CHECK_INT(fscanf(f, "%d", &v), 1);
        CHECK_INT(fscanf(f, "%d", &v), 0);
        CHECK_INT(fgetc(f), EOF);
        fclose(f);
    }
    return check_done();
}
