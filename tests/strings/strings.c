/* The string and memory functions. */
#include <memory.h> /* the old name of string.h */
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <velt/strings.h>
#include "check.h"

static int sign(int v) { return v < 0 ? -1 : v > 0; }

static void test_compare(void) {
    static const struct {
        const char *a, *b;
        size_t n;
        int cmp, ncmp;
    } cases[] = {
        {"a", "ab", 5, -1, -1},
        {"ab", "a", 5, 1, 1},
        {"abc", "abc", 5, 0, 0},
        {"abc", "abd", 2, -1, 0},
        {"ab", "ab", 5, 0, 0}, /* strncmp stops at the shared NUL */
        {"\x80", "\x7f", 1, 1, 1},
        {"\x7f", "\xff", 1, -1, -1},
        {"", "", 0, 0, 0},
        {"", "x", 0, -1, 0},
        {"zzzz", "a", 0, 1, 0},
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        int c = strcmp(cases[i].a, cases[i].b);
        CHECK_INT_CASE(cases[i].a, c, cases[i].cmp);
        CHECK_INT_CASE(cases[i].a, strcoll(cases[i].a, cases[i].b), cases[i].cmp);
        CHECK_INT_CASE(cases[i].a, strncmp(cases[i].a, cases[i].b, cases[i].n), cases[i].ncmp);
    }
    /* memcmp compares unsigned bytes and never returns anything but -1, 0, 1 */
    CHECK_INT(memcmp("\x80", "\x7f", 1), 1);
    CHECK_INT(memcmp("a\0b", "a\0c", 3), -1);
    CHECK_INT(memcmp("a\0b", "a\0c", 2), 0);
    CHECK_INT(memcmp("zz", "aa", 0), 0);
    CHECK_INT(memcmp("\xff", "\x00", 1), 1);
    CHECK_INT(strcmp("\xff", "\x01"), 1);
    CHECK_INT(sign(strcmp("abc", "abd")), -1);
}

static void test_copy(void) {
    char buf[16];
    char *r;
    memset(buf, 'x', sizeof buf);
    r = strncpy(buf, "ab", 5);
    CHECK(r == buf);
    CHECK_MEM(buf, "ab\0\0\0xx", 7);
    memset(buf, 'x', sizeof buf);
    strncpy(buf, "abcdef", 3);
    CHECK_MEM(buf, "abcx", 4);

    memset(buf, 'x', sizeof buf);
    CHECK(strcpy(buf, "hi") == buf);
    CHECK_MEM(buf, "hi\0x", 4);
    CHECK(strcat(buf, "there") == buf);
    CHECK_STR(buf, "hithere");
    CHECK(strncat(buf, "!!!", 2) == buf);
    CHECK_STR(buf, "hithere!!");
    strncat(buf, "zzz", 0);
    CHECK_STR(buf, "hithere!!");
    strcpy(buf, "a");
    strncat(buf, "bc", 10);
    CHECK_STR(buf, "abc");

    /* strxfrm writes only when the whole string and its NUL fit */
    memset(buf, 'x', sizeof buf);
    CHECK_INT(strxfrm(buf, "abc", 3), 3);
    CHECK_MEM(buf, "xxxx", 4);
    CHECK_INT(strxfrm(buf, "abc", 4), 3);
    CHECK_MEM(buf, "abc\0", 4);
}

static void test_memory(void) {
    char buf[64];
    char big[300];
    size_t i;
    strcpy(buf, "0123456789");
    CHECK(memmove(buf + 2, buf, 5) == buf + 2);
    CHECK_STR(buf, "0101234789");
    strcpy(buf, "0123456789");
    memmove(buf, buf + 3, 5);
    CHECK_STR(buf, "3456756789");
    CHECK(memmove(buf, "zz", 0) == buf);
    CHECK(memcpy(buf, "zz", 0) == buf);
    CHECK_STR(buf, "3456756789");

    /* memcpy copies first to last, also across an overlap and on the long path */
    for (i = 0; i < sizeof big; ++i) big[i] = (char)i;
    memcpy(big + 1, big, 200);
    for (i = 0; i <= 200; ++i)
        if (big[i] != 0) break;
    CHECK_INT(i, 201);
    for (i = 0; i < sizeof big; ++i) big[i] = (char)(i * 7);
    memmove(big + 3, big, 250);
    for (i = 0; i < 250; ++i)
        if (big[i + 3] != (char)(i * 7)) break;
    CHECK_INT(i, 250);
    for (i = 0; i < sizeof big; ++i) big[i] = (char)(i * 7);
    memmove(big, big + 5, 250);
    for (i = 0; i < 250; ++i)
        if (big[i] != (char)((i + 5) * 7)) break;
    CHECK_INT(i, 250);

    CHECK(memset(big, 0x1ab, 40) == big);
    for (i = 0; i < 40 && (unsigned char)big[i] == 0xab; ++i) {
    }
    CHECK_INT(i, 40);
    CHECK_INT((unsigned char)big[40], (unsigned char)(40 * 7 + 35));
    memset(big + 1, 'q', 3);
    CHECK_MEM(big, "\xabqqq\xab", 5);
}

static void test_search(void) {
    static const char hello[] = "hello";
    static const char abca[] = "abca";
    char text[40];
    size_t len, start;

    CHECK_INT(strlen(""), 0);
    CHECK_INT(strlen(hello), 5);
    /* every alignment and length around the word boundaries */
    for (start = 0; start < 4; ++start) {
        for (len = 0; len < 20; ++len) {
            memset(text, 'a', sizeof text);
            text[start + len] = 0;
            CHECK_INT_CASE("strlen over alignments", strlen(text + start), len);
            text[start + len] = 'z';
            CHECK_INT_CASE("memchr found", (char *)memchr(text + start, 'z', len + 1) - text,
                           (long)(start + len));
            CHECK_INT_CASE("memchr bound", memchr(text + start, 'z', len) == 0, 1);
        }
    }
    CHECK(memchr(hello, 'l', 5) == hello + 2);
    CHECK(memchr(hello, 'l' + 256, 5) == hello + 2);
    CHECK(memchr(hello, 0, 6) == hello + 5);
    CHECK(memchr("\xff", 0xff, 1) != 0);
    /* a bound that runs past the top of the address space still finds the byte */
    CHECK(memchr(hello, 'o', (size_t)-1) == hello + 4);
    strcpy(text, "on the stack");
    CHECK(memchr(text, 'k', (size_t)-1) == text + 11);
    CHECK(memchr(text + 1, 's', 0x7fffffff) == text + 7);

    CHECK(strchr(hello, 'l') == hello + 2);
    CHECK(strchr(hello, 0) == hello + 5);
    CHECK(strchr(hello, 256) == 0); /* the NUL only for the whole int 0 */
    CHECK(strchr(hello, 'z') == 0);
    CHECK(strrchr(abca, 'a') == abca + 3);
    CHECK(strrchr(abca, 0) == abca + 4);
    CHECK(strrchr(abca, 256) == abca + 4);
    CHECK(strrchr(abca, 'z') == 0);
    CHECK(strrchr("", 'a') == 0);

    CHECK_INT(strcspn("abcde", "dc"), 2);
    CHECK_INT(strcspn("abcde", ""), 5);
    CHECK_INT(strcspn("", "a"), 0);
    CHECK_INT(strspn("aabbcd", "ab"), 4);
    CHECK_INT(strspn("aabb", "ab"), 4);
    CHECK_INT(strspn("xab", "ab"), 0);
    CHECK_INT(strspn("abc", ""), 0);
    CHECK(strpbrk(hello, "ol") == hello + 2);
    CHECK(strpbrk(hello, "xyz") == 0);

    CHECK(strstr(hello, "ll") == hello + 2);
    CHECK(strstr(hello, "") == hello);
    CHECK(strstr("", "a") == 0);
    strcpy(text, "aaab");
    CHECK(strstr(text, "aab") == text + 1);
    CHECK(strstr(text, "abb") == 0);
    CHECK(strstr(text, "aaab") == text);
    CHECK(strstr(text, "aaabc") == 0);
}

/* strstr, and its two-way search by itself, against the first place where a byte-by-byte
   comparison matches, over haystacks and needles of one to three letters, short and periodic
   ones among them, some long enough that strstr goes two-way. */
static const char *ref_strstr(const char *s, const char *sub) {
    size_t i;
    for (;; ++s) {
        for (i = 0; sub[i] && s[i] == sub[i]; ++i) {
        }
        if (!sub[i]) return s;
        if (!*s) return 0;
    }
}

static unsigned long seed = 7;
static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static char hay[1 << 20 | 1], needle[20001];

static void test_strstr(void) {
    static const char *const cases[][2] = {
        {"abaabaabaabab", "abaabab"}, {"abcabcabd", "abcabd"}, {"aaaaaaab", "aab"},
        {"banana", "nan"},            {"banana", "ana"},       {"mississippi", "issip"},
        {"xxxxy", "xxy"},             {"xyxyxyxz", "xyxz"},    {"abc", "abcd"},
        {"\xff\x80\xff\x81", "\x80\xff\x81"}, {"zzzz", "zz"},
    };
    static const char *const units[] = {"a", "ab", "aab", "abaab", "abc"};
    size_t i, round;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const char *want = ref_strstr(cases[i][0], cases[i][1]), *got;
        got = strstr(cases[i][0], cases[i][1]);
        CHECK_INT_CASE(cases[i][1], got ? got - cases[i][0] : -1, want ? want - cases[i][0] : -1);
        got = _str_two_way(cases[i][0], cases[i][1], strlen(cases[i][1]));
        CHECK_INT_CASE(cases[i][1], got ? got - cases[i][0] : -1, want ? want - cases[i][0] : -1);
    }
    for (round = 0; round < 3000; ++round) {
        size_t n = next() % (round % 10 ? 300 : 5000), m = 2 + next() % (round % 7 ? 12 : 400);
        size_t letters = 1 + round % 3, k;
        const char *unit = units[round % 5];
        const char *got, *want;
        /* mostly copies of a unit, with a few other letters */
        for (k = 0; k < n; ++k)
            hay[k] = next() % 16 ? unit[k % strlen(unit)] : (char)('a' + next() % letters);
        hay[n] = 0;
        /* a third of the needles periodic but perhaps for their last letter */
        for (k = 0; k < m; ++k)
            needle[k] = round % 3 == 0 && k + 1 < m ? unit[k % strlen(unit)]
                        : next() % 8             ? unit[k % strlen(unit)]
                                                 : (char)('a' + next() % letters);
        needle[m] = 0;
        if (round % 4 == 0 && n > m) memcpy(hay + n - m, needle, m); /* found at the end */
        want = ref_strstr(hay, needle);
        got = strstr(hay, needle);
        if (!CHECK_INT_CASE("strstr of generated strings", got ? got - hay : -1,
                            want ? want - hay : -1))
            break;
        got = _str_two_way(hay, needle, m);
        if (!CHECK_INT_CASE("two-way of generated strings", got ? got - hay : -1,
                            want ? want - hay : -1))
            break;
    }
    /* a needle of 20,000 bytes "a...ab" in a MiB of "a", and then at its end */
    memset(hay, 'a', sizeof hay - 1);
    hay[sizeof hay - 1] = 0;
    memset(needle, 'a', sizeof needle - 2);
    needle[sizeof needle - 2] = 'b';
    needle[sizeof needle - 1] = 0;
    CHECK(strstr(hay, needle) == 0);
    hay[sizeof hay - 2] = 'b';
    CHECK(strstr(hay, needle) == hay + sizeof hay - sizeof needle);
    CHECK(strstr(hay, needle + 1) == hay + sizeof hay - sizeof needle + 1);
}

static void test_strtok(void) {
    char s[] = "  a,b,";
    char only[] = " ,, ";
    char other[] = "x y";
    CHECK(_str_tok_next == 0);
    CHECK_STR(strtok(s, " ,"), "a");
    CHECK_STR(strtok(0, " ,"), "b");
    CHECK(strtok(0, " ,") == 0);
    CHECK(_str_tok_next == 0);
    CHECK(strtok(0, " ,") == 0);
    CHECK(strtok(only, " ,") == 0);
    /* a second string replaces the position of the first */
    CHECK_STR(strtok(other, " "), "x");
    CHECK_STR(strtok(0, " "), "y");
    CHECK(strtok(0, " ") == 0);
}

/* POSIX's string functions: copies in fresh memory, bounded lengths, the end pointers of the
   copies, a tokeniser that keeps its place in the caller's pointer, and case-blind comparisons
   as if of lower-case strings. */
static void test_posix(void) {
    static const struct {
        const char *a, *b;
        size_t n;
        int sign;
    } caseless[] = {
        {"Hello", "hELLO", 100, 0}, {"abc", "ABD", 2, 0}, {"abc", "ABD", 3, -1},
        {"ab", "ABC", 10, -1},      {"b", "A", 1, 1},     {"", "", 5, 0},
        {"x", "y", 0, 0},           /* lower case: '_' (95) lies below 'a' (97), above 'A' */
        {"_", "A", 1, -1},          {"[", "a", 1, -1},    {"\xe9", "\xc9", 1, 1},
        {"a\0x", "A\0y", 3, 0},
    };
    char buf[16], line[] = "a b,c", other[] = "x;y";
    char *copy, *save = 0, *save2 = 0;
    size_t i;

    copy = strdup("hello");
    CHECK_STR(copy, "hello");
    CHECK(copy != 0);
    copy[0] = 'j'; /* its own memory */
    CHECK_STR(copy, "jello");
    free(copy);
    copy = strdup("");
    CHECK_STR(copy, "");
    free(copy);
    copy = strndup("hello", 3);
    CHECK_STR(copy, "hel");
    free(copy);
    copy = strndup("hi", 100);
    CHECK_STR(copy, "hi");
    free(copy);
    copy = strndup("hi", 0);
    CHECK_STR(copy, "");
    free(copy);

    CHECK_INT(strnlen("hello", 10), 5);
    CHECK_INT(strnlen("hello", 5), 5);
    CHECK_INT(strnlen("hello", 2), 2);
    CHECK_INT(strnlen("hello", 0), 0);
    CHECK_INT(strnlen("", (size_t)-1), 0);

    memset(buf, '#', sizeof buf);
    CHECK(stpcpy(buf, "ab") == buf + 2);
    CHECK(stpcpy(stpcpy(buf, "ab") , "cd") == buf + 4);
    CHECK_MEM(buf, "abcd\0#", 6);
    memset(buf, '#', sizeof buf);
    CHECK(stpncpy(buf, "ab", 5) == buf + 2);
    CHECK_MEM(buf, "ab\0\0\0#", 6);
    memset(buf, '#', sizeof buf);
    CHECK(stpncpy(buf, "abcdef", 3) == buf + 3);
    CHECK_MEM(buf, "abc#", 4);
    CHECK(stpncpy(buf, "abc", 0) == buf);

    /* two strings tokenised at once, each with its own place */
    CHECK_STR(strtok_r(line, " ,", &save), "a");
    CHECK_STR(strtok_r(other, ";", &save2), "x");
    CHECK_STR(strtok_r(0, " ,", &save), "b");
    CHECK_STR(strtok_r(0, ";", &save2), "y");
    CHECK_STR(strtok_r(0, " ,", &save), "c");
    CHECK(strtok_r(0, " ,", &save) == 0);
    CHECK(save == 0);
    CHECK(strtok_r(0, " ,", &save) == 0);
    CHECK(strtok_r(0, ";", &save2) == 0);
    strcpy(buf, " ,, ");
    CHECK(strtok_r(buf, " ,", &save) == 0);

    for (i = 0; i < sizeof caseless / sizeof caseless[0]; ++i) {
        int r = strncasecmp(caseless[i].a, caseless[i].b, caseless[i].n);
        CHECK_INT_CASE(caseless[i].a, sign(r), caseless[i].sign);
        if (caseless[i].n >= 10)
            CHECK_INT_CASE(caseless[i].a, sign(strcasecmp(caseless[i].a, caseless[i].b)),
                           caseless[i].sign);
    }
    CHECK_INT(sign(strcasecmp("_", "a")), -1);
    CHECK_INT(sign(strcasecmp("ABC", "abd")), -1);
}

static void test_strerror(void) {
    CHECK_STR(strerror(0), "No error has occurred\n");
    CHECK_STR(strerror(2), "An error has occurred\n");
    CHECK_STR(strerror(-1), "An error has occurred\n");
    CHECK(strerror(5) == strerror(7));
}

int main(void) {
    test_compare();
    test_copy();
    test_memory();
    test_search();
    /* asked at start-up: every processor this runs on has SSE2 */
    CHECK_INT(_str_simd, 1);
    /* the word-at-a-time scans of processors without SSE2 */
    _str_simd = 2;
    test_search();
    test_strstr();
    _str_simd = 1;
    test_strstr();
    test_strtok();
    test_posix();
    test_strerror();
    return check_done();
}
