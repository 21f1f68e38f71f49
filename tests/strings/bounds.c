/* The string and memory functions at every alignment of their operands, with each operand
   starting just after a page that may not be touched or ending just before one: a read or a
   write beyond an object into another page ends the test with a fault. Results are checked
   against plain byte loops, on the vector code and on the word-at-a-time code. */
#include <string.h>
#include <velt/runtime.h>
#include <velt/strings.h>
#include "check.h"

#define PAGE 4096

/* Pages 1 and 3 may be used; 0, 2 and 4 are guards. */
static char area[5 * PAGE] __attribute__((aligned(PAGE)));
#define PAGE_A (area + PAGE)
#define PAGE_B (area + 3 * PAGE)

/* Where an object of n bytes lies in a page: shift bytes after its start, or, with a shift of
   -1, with its last byte the page's last. */
static char *place(char *page, int shift, size_t n) {
    return shift < 0 ? page + PAGE - n : page + shift;
}

/* Characters that are never NUL and include bytes above 0x7f; 0xfe and 0x01 never occur. */
static char letter(size_t i) {
    return (char)(0x21 + (i * 37) % 0xd0);
}

static void fill(char *p, size_t n) {
    size_t i;
    for (i = 0; i < n; ++i) p[i] = letter(i);
}

static int ref_compare(const char *a, const char *b, size_t n, int strings) {
    size_t i;
    for (i = 0; i < n; ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x != y) return x < y ? -1 : 1;
        if (strings && !x) return 0;
    }
    return 0;
}

static const size_t lengths[] = {0,   1,   2,   3,   4,   5,   7,   8,    15,  16, 17,
                                 31,  32,  33,  47,  48,  63,  64,  65,   79,  80, 81,
                                 127, 128, 129, 200, 255, 256, 257, 1000, 4000};
#define LENGTHS (sizeof lengths / sizeof lengths[0])

static size_t min_size(size_t a, size_t b) {
    return a < b ? a : b;
}

/* Strings of la and lb characters at a and b, alike in their first min(la, lb) but for the
   character at k (when k is below that) raised or lowered by delta: strcmp, strcoll, strncmp
   and memcmp both ways round. */
static void compare_strings(char *a, size_t la, char *b, size_t lb, size_t k, int delta) {
    size_t common = min_size(la, lb), i;
    size_t bounds[8];
    fill(a, la);
    a[la] = 0;
    fill(b, lb);
    b[lb] = 0;
    if (k < common) b[k] = (char)(b[k] + delta);
    bounds[0] = 0;
    bounds[1] = 1;
    bounds[2] = k;
    bounds[3] = k + 1;
    bounds[4] = common;
    bounds[5] = common + 1;
    bounds[6] = la + lb + 20;
    bounds[7] = (size_t)-1;
    CHECK_INT_CASE("strcmp", strcmp(a, b), ref_compare(a, b, (size_t)-1, 1));
    CHECK_INT_CASE("strcmp reversed", strcmp(b, a), ref_compare(b, a, (size_t)-1, 1));
    CHECK_INT_CASE("strcoll", strcoll(a, b), ref_compare(a, b, (size_t)-1, 1));
    CHECK_INT_CASE("strcmp of a string with itself", strcmp(b, b), 0);
    CHECK_INT_CASE("strncmp of a string with itself", strncmp(b, b, lb + 1), 0);
    for (i = 0; i < 8; ++i) {
        size_t n = bounds[i];
        CHECK_INT_CASE("strncmp", strncmp(a, b, n), ref_compare(a, b, n, 1));
        CHECK_INT_CASE("strncmp reversed", strncmp(b, a, n), ref_compare(b, a, n, 1));
        if (n <= common + 1) {
            CHECK_INT_CASE("memcmp", memcmp(a, b, n), ref_compare(a, b, n, 0));
            CHECK_INT_CASE("memcmp reversed", memcmp(b, a, n), ref_compare(b, a, n, 0));
        }
    }
}

/* Arrays of n characters and no NUL, alike but for the one at k: strncmp and memcmp of
   exactly n bytes. */
static void compare_arrays(char *a, char *b, size_t n, size_t k, int delta) {
    fill(a, n);
    fill(b, n);
    if (k < n) b[k] = (char)(b[k] + delta);
    CHECK_INT_CASE("strncmp of arrays", strncmp(a, b, n), ref_compare(a, b, n, 0));
    CHECK_INT_CASE("strncmp of arrays reversed", strncmp(b, a, n), ref_compare(b, a, n, 0));
    CHECK_INT_CASE("memcmp of arrays", memcmp(a, b, n), ref_compare(a, b, n, 0));
    CHECK_INT_CASE("memcmp of arrays reversed", memcmp(b, a, n), ref_compare(b, a, n, 0));
}

/* strncmp stops at the first difference, so an array that differs before its end needs no NUL
   and may end just before a guard page while n reaches beyond it: arrays of la bytes at the end
   of their page against 150 bytes alike but for the one at k. */
static void compare_short_array(size_t la, int sb, size_t k) {
    char *a = place(PAGE_A, -1, la), *b = place(PAGE_B, sb, 150);
    fill(a, la);
    fill(b, 150);
    b[k] = (char)(b[k] + (k & 1 ? 1 : -0x80));
    CHECK_INT_CASE("strncmp of a short array", strncmp(a, b, la + 100), ref_compare(a, b, k + 1, 0));
    CHECK_INT_CASE("strncmp of a short array reversed", strncmp(b, a, la + 100),
                   ref_compare(b, a, k + 1, 0));
}

/* The places of the difference for strings of la and lb characters: none, the first, one in the
   first block and the lines after it, and the last. */
static void compare_cases(int sa, size_t la, int sb, size_t lb) {
    static const size_t ks[] = {0, 1, 15, 16, 17, 63, 64, 100};
    char *a = place(PAGE_A, sa, la + 1), *b = place(PAGE_B, sb, lb + 1);
    size_t common = min_size(la, lb), i;
    compare_strings(a, la, b, lb, (size_t)-1, 0);
    if (!common) return;
    compare_strings(a, la, b, lb, common - 1, 1);
    compare_strings(a, la, b, lb, common - 1, -0x80);
    for (i = 0; i < sizeof ks / sizeof ks[0] && ks[i] < common - 1; ++i)
        compare_strings(a, la, b, lb, ks[i], i & 1 ? -1 : 0x80);
}

static void test_compare(void) {
    size_t i, j;
    int sa, sb;
    /* both after a guard page, at every pair of alignments */
    for (sa = 0; sa < 16; ++sa)
        for (sb = 0; sb < 16; ++sb)
            for (i = 0; i < LENGTHS; ++i) {
                size_t n = lengths[i];
                if (n > 300 && (sa + sb) % 5) continue;
                compare_cases(sa, n, sb, n);
                compare_cases(sa, n, sb, n + 1);
            }
    /* both before a guard page: their lengths set their alignments */
    for (i = 0; i < 80; ++i)
        for (j = 0; j < 80; ++j) compare_cases(-1, i, -1, j);
    for (i = 0; i < 16; ++i)
        for (j = 0; j < 16; ++j) {
            compare_cases(-1, 4000 + i, -1, 4000 + j);
            compare_cases(-1, 300 + i, -1, 300 + j);
        }
    /* both well inside their pages, at offsets whose bits together look like a page's end */
    for (sa = 0; sa < 16; ++sa)
        for (sb = 0; sb < 16; ++sb)
            for (i = 0; i < LENGTHS && lengths[i] <= 200; ++i) {
                size_t n = lengths[i];
                compare_cases(0xf00 + sa, n, 0xf0 + sb, n);
                compare_cases(0xf0 + sa, n, 0xf00 + sb, n + 1);
            }
    /* one after, one before */
    for (sa = 0; sa < 16; ++sa)
        for (j = 0; j < 80; ++j) {
            compare_cases(sa, j, -1, j);
            compare_cases(-1, j, sa, j + 1);
        }
    for (i = 0; i < 100; ++i) {
        for (j = 0; j < 100; j += 7) {
            compare_arrays(place(PAGE_A, -1, i), place(PAGE_B, -1, i), i, j, j & 1 ? 1 : -0x80);
            compare_arrays(place(PAGE_A, (int)(j & 15), i), place(PAGE_B, -1, i), i, j, 1);
        }
        compare_arrays(place(PAGE_A, -1, i), place(PAGE_B, (int)(i & 15), i), i, (size_t)-1, 0);
    }
    for (i = 1; i < 100; ++i)
        for (j = 0; j < i; ++j)
            for (sa = 0; sa < 16; ++sa) compare_short_array(i, sa, j);
}

/* memcmp of n bytes that differ at k, or first at n when k is n (past the end, so that only
   the bytes beyond the area differ): each length up to 80 and each place in it, with the areas
   at an offset from their pages' starts or ending at their pages' ends. */
static void test_memcmp_places(void) {
    static const int shifts[][2] = {{0, 0}, {3, 9}, {15, 1}, {-1, -1}, {-1, 5}, {7, -1}};
    size_t n, k, i;
    for (i = 0; i < sizeof shifts / sizeof shifts[0]; ++i)
        for (n = 1; n <= 80; ++n)
            for (k = 0; k <= n; ++k) {
                size_t room = k < n ? n : n + 1;
                char *a = place(PAGE_A, shifts[i][0], room), *b = place(PAGE_B, shifts[i][1], room);
                fill(a, room);
                fill(b, room);
                b[k] = (char)(b[k] + (k & 1 ? 1 : -0x80));
                CHECK_INT_CASE("memcmp at a place", memcmp(a, b, n), ref_compare(a, b, n, 0));
                CHECK_INT_CASE("memcmp at a place reversed", memcmp(b, a, n), ref_compare(b, a, n, 0));
            }
}

/* memcmp of long areas that differ at places spread over the lines of blocks that it compares
   at a time, and over the blocks in them, or only in the byte past the end. */
static void test_memcmp_lines(void) {
    static const int shifts[][2] = {{0, 0}, {5, 11}, {-1, 3}, {9, -1}};
    static const size_t ns[] = {600, 4000};
    size_t i, j, k;
    for (i = 0; i < sizeof shifts / sizeof shifts[0]; ++i)
        for (j = 0; j < sizeof ns / sizeof ns[0]; ++j) {
            size_t n = ns[j];
            char *a = place(PAGE_A, shifts[i][0], n + 1), *b = place(PAGE_B, shifts[i][1], n + 1);
            fill(a, n + 1);
            fill(b, n + 1);
            for (k = 0; k <= n; k += k < n - 13 ? 13 : 1) {
                char keep = b[k];
                b[k] = (char)(keep + (k & 1 ? 1 : -0x80));
                CHECK_INT_CASE("memcmp of long areas", memcmp(a, b, n), ref_compare(a, b, n, 0));
                CHECK_INT_CASE("memcmp of long areas reversed", memcmp(b, a, n),
                               ref_compare(b, a, n, 0));
                b[k] = keep;
            }
        }
}

/* Offsets of results, -1 for a null pointer. */
static long at(const void *p, const char *s) {
    return p ? (long)((const char *)p - s) : -1;
}

static size_t ref_span(const char *s, const char *set, int accept) {
    size_t i;
    for (i = 0; s[i]; ++i) {
        const char *q = set;
        while (*q && *q != s[i]) ++q;
        if ((*q != 0) != accept) break;
    }
    return i;
}

/* The scans over a string of len characters at s, with the byte 0xfe at k1 and k2 (those of
   them below len) and the letters x and y in the first run characters. */
static void scan_case(char *s, size_t len, size_t k1, size_t k2, size_t run) {
    static const char *const sets[] = {"",
                                       "\xfe",
                                       "x",
                                       "yx",
                                       "\x01\xfe",
                                       "abcx",
                                       "xy\xfe",
                                       "qrstu\xfe",
                                       "0123456789xy",
                                       "xyabc",
                                       "abcdefghijklmnop",
                                       "abcdefghijklmnopq",
                                       "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~xy"};
    char *placed;
    long first = -1, last = -1;
    size_t i;
    fill(s, len);
    for (i = 0; i < run && i < len; ++i) s[i] = i % 3 ? 'x' : 'y';
    s[len] = 0;
    if (k1 < len) s[k1] = (char)0xfe;
    if (k2 < len) s[k2] = (char)0xfe;
    for (i = 0; i < len; ++i)
        if (s[i] == (char)0xfe) {
            if (first < 0) first = (long)i;
            last = (long)i;
        }
    CHECK_INT_CASE("strlen", strlen(s), len);
    CHECK_INT_CASE("strchr", at(strchr(s, 0xfe), s), first);
    CHECK_INT_CASE("strchr of the low byte", at(strchr(s, 0x1fe), s), first);
    CHECK_INT_CASE("strchr of 0", at(strchr(s, 0), s), len);
    CHECK_INT_CASE("strchr of 256", at(strchr(s, 256), s), -1);
    CHECK_INT_CASE("strchr absent", at(strchr(s, 1), s), -1);
    CHECK_INT_CASE("strrchr", at(strrchr(s, 0xfe), s), last);
    CHECK_INT_CASE("strrchr of 256", at(strrchr(s, 0x100), s), len);
    CHECK_INT_CASE("strrchr absent", at(strrchr(s, 1), s), -1);
    CHECK_INT_CASE("memchr", at(memchr(s, 0xfe, len), s), first);
    CHECK_INT_CASE("memchr of 0", at(memchr(s, 0, len + 1), s), len);
    CHECK_INT_CASE("memchr before", at(memchr(s, 0xfe, first < 0 ? len : (size_t)first), s), -1);
    CHECK_INT_CASE("memchr unbounded", at(memchr(s, 0, (size_t)-1), s), len);
    CHECK_INT_CASE("strnlen", strnlen(s, len + 1), len);
    CHECK_INT_CASE("strnlen past the end", strnlen(s, len + 100), len);
    CHECK_INT_CASE("strnlen unbounded", strnlen(s, (size_t)-1), len);
    CHECK_INT_CASE("strnlen short", strnlen(s, len / 2), len / 2);
    CHECK_INT_CASE("last byte", at(_str_last_byte(s, 0xfe, len), s), last);
    CHECK_INT_CASE("last byte of the low byte", at(_str_last_byte(s, 0x1fe, len), s), last);
    CHECK_INT_CASE("last byte of 0", at(_str_last_byte(s, 0, len + 1), s), len);
    CHECK_INT_CASE("last byte before the last",
                   at(_str_last_byte(s, 0xfe, last < 0 ? len : (size_t)last), s),
                   first < last ? first : -1);
    if (last >= 0)
        CHECK_INT_CASE("last byte after the last",
                       at(_str_last_byte(s + last + 1, 0xfe, len - (size_t)last - 1), s), -1);
    for (i = 0; i < sizeof sets / sizeof sets[0]; ++i) {
        /* the set again, ending at the end of a page */
        placed = place(PAGE_B, -1, strlen(sets[i]) + 1);
        strcpy(placed, sets[i]);
        CHECK_INT_CASE(sets[i], strspn(s, placed), ref_span(s, sets[i], 1));
        CHECK_INT_CASE(sets[i], strcspn(s, placed), ref_span(s, sets[i], 0));
        CHECK_INT_CASE(sets[i], strspn(s, sets[i]), ref_span(s, sets[i], 1));
        CHECK_INT_CASE(sets[i], strcspn(s, sets[i]), ref_span(s, sets[i], 0));
        CHECK_INT_CASE(sets[i], at(strpbrk(s, sets[i]), s),
                       s[ref_span(s, sets[i], 0)] ? (long)ref_span(s, sets[i], 0) : -1);
    }
}

static void test_scan(void) {
    static const size_t ks[] = {0, 1, 15, 16, 17, 63, 64, 65, 127, 200};
    size_t i, j, n;
    int shift;
    for (shift = -1; shift < 16; ++shift) {
        for (i = 0; i < LENGTHS; ++i) {
            n = lengths[i];
            scan_case(place(PAGE_A, shift, n + 1), n, (size_t)-1, (size_t)-1, n);
            for (j = 0; j < sizeof ks / sizeof ks[0]; ++j) {
                scan_case(place(PAGE_A, shift, n + 1), n, ks[j], n - 1, ks[j] / 2);
                scan_case(place(PAGE_A, shift, n + 1), n, n - 1 - ks[j], (size_t)-1, ks[j]);
            }
        }
    }
    for (n = 0; n < 150; ++n) {
        scan_case(place(PAGE_A, -1, n + 1), n, (size_t)-1, (size_t)-1, n);
        scan_case(place(PAGE_A, -1, n + 1), n, n / 2, n - 1, n / 3);
        scan_case(place(PAGE_A, (int)(n & 15), n + 1), n, n - 1, n - 1, n / 2);
    }
    /* memchr over an area with no NUL that ends at the page's end */
    for (n = 1; n < 150; ++n) {
        char *p = place(PAGE_A, -1, n);
        fill(p, n);
        CHECK_INT_CASE("memchr to the end", at(memchr(p, 0xfe, n), p), -1);
        p[n - 1] = (char)0xfe;
        CHECK_INT_CASE("memchr at the end", at(memchr(p, 0xfe, n), p), n - 1);
        p = place(PAGE_A, (int)(n & 15), n);
        fill(p, n);
        CHECK_INT_CASE("memchr from the start", at(memchr(p, 0xfe, n), p), -1);
        CHECK_INT_CASE("last byte from the start", at(_str_last_byte(p, 0xfe, n), p), -1);
        p[0] = (char)0xfe;
        CHECK_INT_CASE("last byte at the start", at(_str_last_byte(p, 0xfe, n), p), 0);
        p = place(PAGE_A, -1, n);
        fill(p, n - 1);
        CHECK_INT_CASE("last byte to the end", at(_str_last_byte(p, 0xfe, n - 1), p), -1);
    }
}

/* strstr and its two-way search over runs of "a" that end at the page's end or start after a
   guard, for needles that are found at the very end and that are not found. */
static void test_strstr(void) {
    static char needle[80];
    size_t i, n, m;
    int shift;
    for (shift = -1; shift < 16; ++shift)
        for (i = 0; i < LENGTHS; ++i)
            for (m = 2; m < 70; m += 67 / 4) {
                char *s;
                n = lengths[i];
                s = place(PAGE_A, shift, n + 1);
                memset(s, 'a', n);
                s[n] = 0;
                memset(needle, 'a', m - 1);
                needle[m - 1] = 'b';
                needle[m] = 0;
                CHECK_INT_CASE("strstr not found", at(strstr(s, needle), s), -1);
                CHECK_INT_CASE("two-way not found", at(_str_two_way(s, needle, m), s), -1);
                if (n >= m) {
                    s[n - 1] = 'b';
                    CHECK_INT_CASE("strstr at the end", at(strstr(s, needle), s), (long)(n - m));
                    CHECK_INT_CASE("two-way at the end", at(_str_two_way(s, needle, m), s),
                                   (long)(n - m));
                }
            }
}

/* Copies of n bytes from s to d, both placed as the shifts say, with marks around d where the
   page holds them. */
static void copy_case(int ss, int sd, size_t n) {
    char *s = place(PAGE_A, ss, n + 1), *d = place(PAGE_B, sd, n + 1);
    size_t i, cut = n / 2;
    fill(s, n);
    s[n] = 0;
    if (d > PAGE_B) d[-1] = '<';
    memset(d, '.', n + 1);

    CHECK_INT_CASE("memcpy result", (char *)memcpy(d, s, n) - d, 0);
    CHECK_MEM(d, s, (long)n);
    CHECK_INT_CASE("memcpy end", d[n], '.');
    memset(d, '.', n + 1);
    CHECK_INT_CASE("memmove result", (char *)memmove(d, s, n) - d, 0);
    CHECK_MEM(d, s, (long)n);
    CHECK_INT_CASE("memmove end", d[n], '.');

    memset(d, '.', n + 1);
    CHECK_INT_CASE("strcpy result", strcpy(d, s) - d, 0);
    CHECK_MEM(d, s, (long)n + 1);
    memset(d, '.', n + 1);
    CHECK_INT_CASE("stpcpy result", stpcpy(d, s) - d, n);
    CHECK_MEM(d, s, (long)n + 1);
    memset(d, '.', n + 1);
    CHECK_INT_CASE("stpncpy result", stpncpy(d, s, n + 1) - d, n);
    CHECK_MEM(d, s, (long)n + 1);
    memset(d, '.', n + 1);
    CHECK_INT_CASE("strncpy result", strncpy(d, s, n + 1) - d, 0);
    CHECK_MEM(d, s, (long)n + 1);
    memset(d, '.', n + 1);
    strncpy(d, s, cut);
    CHECK_MEM(d, s, (long)cut);
    CHECK_INT_CASE("strncpy stops", d[cut], '.');
    /* a short source and padding to the end of d */
    s[cut] = 0;
    memset(d, '.', n + 1);
    strncpy(d, s, n + 1);
    CHECK_MEM(d, s, (long)cut);
    for (i = cut; i <= n && !d[i]; ++i) {
    }
    CHECK_INT_CASE("strncpy pads", i, n + 1);
    s[cut] = cut < n ? letter(cut) : 0;

    /* strcat and strncat, d holding the first cut characters of s */
    memset(d, '.', n + 1);
    memcpy(d, s, cut);
    d[cut] = 0;
    CHECK_INT_CASE("strcat result", strcat(d, s + cut) - d, 0);
    CHECK_MEM(d, s, (long)n + 1);
    memcpy(d, s, cut);
    d[cut] = 0;
    CHECK_INT_CASE("strncat result", strncat(d, s + cut, n - cut) - d, 0);
    CHECK_MEM(d, s, (long)n + 1);
    memcpy(d, s, cut);
    d[cut] = 0;
    strncat(d, s + cut, n);
    CHECK_MEM(d, s, (long)n + 1);
    if (n > cut) {
        memset(d, '.', n + 1);
        memcpy(d, s, cut);
        d[cut] = 0;
        strncat(d, s + cut, n - cut - 1);
        CHECK_MEM(d, s, (long)n - 1);
        CHECK_INT_CASE("strncat NUL", d[n - 1], 0);
        CHECK_INT_CASE("strncat end", d[n], '.');
    }
    if (d > PAGE_B) CHECK_INT_CASE("before d", d[-1], '<');
}

/* Within one area: memcpy and strcpy copy forward a byte at a time whatever the overlap,
   memmove as if through a buffer, for d at every distance above and below s. */
static void overlap_case(size_t from, size_t to, size_t n) {
    static char want[400];
    char *base = PAGE_A, *s = base + from, *d = base + to;
    size_t i;
    for (i = 0; i < 400; ++i) base[i] = letter(i);
    for (i = 0; i < 400; ++i) want[i] = base[i];
    for (i = 0; i < n; ++i) want[to + i] = want[from + i];
    CHECK_INT_CASE("memcpy overlapping", (char *)memcpy(d, s, n) - d, 0);
    CHECK_MEM(base, want, 400);

    for (i = 0; i < 400; ++i) base[i] = letter(i);
    for (i = 0; i < 400; ++i) want[i] = base[i];
    if (to > from)
        for (i = n; i-- > 0;) want[to + i] = want[from + i];
    else
        for (i = 0; i < n; ++i) want[to + i] = want[from + i];
    CHECK_INT_CASE("memmove overlapping", (char *)memmove(d, s, n) - d, 0);
    CHECK_MEM(base, want, 400);

    /* strcpy copies forward too: the n bytes of a string of n - 1 characters */
    if (!n) return;
    for (i = 0; i < 400; ++i) base[i] = letter(i);
    base[from + n - 1] = 0;
    for (i = 0; i < 400; ++i) want[i] = base[i];
    for (i = 0; i < n; ++i) want[to + i] = want[from + i];
    CHECK_INT_CASE("strcpy overlapping", strcpy(d, s) - d, 0);
    CHECK_MEM(base, want, 400);
}

static void test_copy(void) {
    size_t i, gap;
    int ss, sd;
    for (ss = -1; ss < 16; ++ss)
        for (sd = -1; sd < 16; ++sd)
            for (i = 0; i < LENGTHS; ++i)
                if (lengths[i] <= 300 || (ss + sd) % 7 == 0) copy_case(ss, sd, lengths[i]);
    for (i = 0; i < 100; ++i) copy_case(-1, -1, i);
    for (gap = 0; gap < 40; ++gap)
        for (i = 0; i < LENGTHS && lengths[i] <= 300; ++i) {
            size_t n = lengths[i], start = gap & 15;
            overlap_case(start + 40, start + 40 + gap, n);
            overlap_case(start + 40 + gap, start + 40, n);
        }
}

int main(void) {
    CHECK_INT(_sys_mprotect(area, PAGE, 0), 0);
    CHECK_INT(_sys_mprotect(area + 2 * PAGE, PAGE, 0), 0);
    CHECK_INT(_sys_mprotect(area + 4 * PAGE, PAGE, 0), 0);
    test_compare();
    test_memcmp_places();
    test_memcmp_lines();
    test_scan();
    test_strstr();
    test_copy();
    /* the word and byte code of processors without SSE2 */
    _str_simd = 2;
    test_compare();
    test_memcmp_places();
    test_memcmp_lines();
    test_scan();
    test_strstr();
    test_copy();
    return check_done();
}
