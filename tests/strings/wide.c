/* The wide strings of <wchar.h>, its restartable conversions and the classification of
   <wctype.h>, for wide characters that are byte values and for ones beyond them. */
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>
#include "check.h"

static long at(const wchar_t *p, const wchar_t *s) {
    return p ? (long)(p - s) : -1;
}

static void strings(void) {
    static const wchar_t hello[] = L"hello", with_nul[] = L"a\0b";
    wchar_t buf[16];
    size_t i;
    CHECK_INT(wcslen(L""), 0);
    CHECK_INT(wcslen(hello), 5);
    CHECK(wcscpy(buf, hello) == buf);
    CHECK_INT(wmemcmp(buf, hello, 6), 0);
    for (i = 0; i < 16; ++i) buf[i] = '#';
    CHECK(wcsncpy(buf, L"ab", 5) == buf);
    CHECK(buf[0] == 'a' && buf[1] == 'b' && !buf[2] && !buf[3] && !buf[4] && buf[5] == '#');
    wcsncpy(buf, hello, 3);
    CHECK(buf[2] == 'l' && buf[3] == 0 && buf[5] == '#'); /* no 0 added */

    CHECK_INT(wcscmp(L"a", L"ab"), -1);
    CHECK_INT(wcscmp(L"ab", L"a"), 1);
    CHECK_INT(wcscmp(hello, L"hello"), 0);
    CHECK_INT(wcscmp(L"\x100", L"\xff"), 1); /* wide characters, not their low bytes */
    buf[0] = -5;
    buf[1] = 0;
    CHECK_INT(wcscmp(buf, L"\x01"), -1); /* as wchar_t, which is signed */
    CHECK_INT(wcsncmp(L"abc", L"abd", 2), 0);
    CHECK_INT(wcsncmp(L"abc", L"abd", 3), -1);
    CHECK_INT(wcsncmp(L"ab", L"ab", 5), 0);
    CHECK_INT(wcsncmp(L"zz", L"a", 0), 0);

    CHECK_INT(at(wcschr(hello, 'l'), hello), 2);
    CHECK_INT(at(wcschr(hello, 0), hello), 5);
    CHECK_INT(at(wcschr(hello, 'l' + 256), hello), -1);
    CHECK_INT(at(wcsrchr(hello, 'l'), hello), 3);
    CHECK_INT(at(wcsrchr(hello, 0), hello), 5);
    CHECK_INT(at(wcsrchr(hello, 'z'), hello), -1);
    CHECK_INT(at(wcsstr(hello, L"ll"), hello), 2);
    CHECK_INT(at(wcsstr(hello, L""), hello), 0);
    CHECK_INT(at(wcsstr(hello, L"o"), hello), 4);
    CHECK_INT(at(wcsstr(hello, L"lo!"), hello), -1);
    CHECK_INT(at(wcsstr(L"", L"ab"), L""), -1);
    CHECK_INT(at(wcsstr(L"aaaabaaab", L"aaab"), L"aaaabaaab"), 1);
    CHECK_INT(at(wcsstr(L"abababac", L"ababac"), L"abababac"), 2);

    for (i = 0; i < 16; ++i) buf[i] = (wchar_t)i;
    CHECK(wmemmove(buf + 2, buf, 5) == buf + 2);
    CHECK(buf[2] == 0 && buf[6] == 4 && buf[7] == 7);
    CHECK(wmemcpy(buf, L"xyz", 3) == buf);
    CHECK(buf[0] == 'x' && buf[2] == 'z' && buf[3] == 1);
    CHECK(wmemset(buf, 0x1234, 4) == buf);
    CHECK(buf[0] == 0x1234 && buf[3] == 0x1234 && buf[4] == 2);
    CHECK_INT(wmemcmp(L"ab", L"ac", 2), -1);
    CHECK_INT(wmemcmp(L"ab", L"ac", 1), 0);
    CHECK_INT(at(wmemchr(buf, 2, 16), buf), 4);
    CHECK_INT(at(wmemchr(buf, 2, 4), buf), -1);
    CHECK_INT(at(wmemchr(with_nul, 'b', 3), with_nul), 2); /* past a 0 */
}

/* wcsstr against a wide character by wide character search, on strings of wide characters
   beyond the bytes and of a few letters, long enough for periodic needles to matter. */
static void generated(void) {
    static wchar_t hay[600], needle[40];
    static const wchar_t letters[] = {'a', 0x10061, 0x7fffffff};
    unsigned long seed = 3;
    int round;
    for (round = 0; round < 2000; ++round) {
        size_t n, m, k, i;
        const wchar_t *want = 0;
        seed = seed * 1103515245UL + 12345UL;
        n = (seed >> 8) % 599;
        m = 2 + (seed >> 20) % 30;
        for (k = 0; k < n; ++k) {
            seed = seed * 1103515245UL + 12345UL;
            hay[k] = (seed >> 16) % 8 ? letters[k % 2] : letters[(seed >> 8) % 3];
        }
        hay[n] = 0;
        for (k = 0; k < m; ++k) needle[k] = k + 1 < m || round % 2 ? letters[k % 2] : letters[2];
        needle[m] = 0;
        for (k = 0; k + m <= n && !want; ++k) {
            for (i = 0; i < m && hay[k + i] == needle[i]; ++i) {
            }
            if (i == m) want = hay + k;
        }
        if (!CHECK_INT_CASE("wcsstr of generated strings", at(wcsstr(hay, needle), hay),
                            at(want, hay)))
            break;
    }
}

static void conversions(void) {
    static const char text[] = "a\xe9z";
    mbstate_t st;
    wchar_t wc = 'x', buf[8];
    char bytes[8];
    const char *src;
    const wchar_t *wsrc;
    size_t i;
    memset(&st, 0, sizeof st);
    CHECK(mbsinit(&st) != 0);
    CHECK(mbsinit(NULL) != 0);
    CHECK_INT(btowc('a'), 'a');
    CHECK_INT(btowc(0xe9), 0xe9);
    CHECK(btowc(EOF) == WEOF);
    CHECK_INT(wctob('a'), 'a');
    CHECK_INT(wctob(255), 255);
    CHECK_INT(wctob(256), EOF);
    CHECK_INT(wctob(WEOF), EOF);

    CHECK_INT(mbrtowc(&wc, "\xe9", 1, &st), 1);
    CHECK_INT(wc, 0xe9);
    CHECK_INT(mbrtowc(&wc, "", 1, &st), 0); /* the null character counts 0 */
    CHECK_INT(wc, 0);
    wc = 'x';
    CHECK(mbrtowc(&wc, "a", 0, &st) == (size_t)-2);
    CHECK_INT(wc, 'x');
    CHECK_INT(mbrtowc(&wc, NULL, 5, &st), 0);
    CHECK_INT(mbrtowc(NULL, "q", 4, NULL), 1);
    CHECK_INT(mbrlen("q", 3, NULL), 1);
    CHECK_INT(mbrlen("", 1, NULL), 0);

    memset(bytes, '#', sizeof bytes);
    CHECK_INT(wcrtomb(bytes, 'a', &st), 1);
    CHECK_INT(wcrtomb(bytes + 1, 0x1e9, NULL), 1); /* the low byte */
    CHECK_INT(wcrtomb(NULL, 'a', NULL), 1);
    CHECK_MEM(bytes, "a\xe9#", 3);

    src = text;
    CHECK_INT(mbsrtowcs(NULL, &src, 0, &st), 3);
    CHECK(src == text);
    for (i = 0; i < 8; ++i) buf[i] = '#';
    CHECK_INT(mbsrtowcs(buf, &src, 2, &st), 2);
    CHECK(src == text + 2 && buf[0] == 'a' && buf[1] == 0xe9 && buf[2] == '#');
    CHECK_INT(mbsrtowcs(buf + 2, &src, 8, &st), 1);
    CHECK(src == NULL && buf[2] == 'z' && buf[3] == 0 && buf[4] == '#');

    wsrc = buf;
    CHECK_INT(wcsrtombs(NULL, &wsrc, 0, &st), 3);
    CHECK(wsrc == buf);
    memset(bytes, '#', sizeof bytes);
    CHECK_INT(wcsrtombs(bytes, &wsrc, 1, &st), 1);
    CHECK(wsrc == buf + 1);
    CHECK_INT(wcsrtombs(bytes + 1, &wsrc, 8, &st), 2);
    CHECK(wsrc == NULL);
    CHECK_MEM(bytes, "a\xe9z\0#", 5);
}

static void classes(void) {
    static const char *const names[] = {"alnum", "alpha", "cntrl", "digit", "graph", "lower",
                                        "print", "punct", "space", "upper", "xdigit"};
    static int (*const byte_fns[])(int) = {isalnum, isalpha, iscntrl, isdigit, isgraph, islower,
                                           isprint, ispunct, isspace, isupper, isxdigit};
    static int (*const wide_fns[])(wint_t) = {iswalnum, iswalpha, iswcntrl, iswdigit,
                                              iswgraph, iswlower, iswprint, iswpunct,
                                              iswspace, iswupper, iswxdigit};
    static const wint_t beyond[] = {256, 0x141, 0x10041, 0x7fffffff, WEOF};
    size_t k, i;
    for (k = 0; k < sizeof names / sizeof *names; ++k) {
        wctype_t t = wctype(names[k]);
        CHECK_INT_CASE(names[k], t != 0, 1);
        for (i = 0; i < 256; ++i) {
            int want = byte_fns[k]((int)i) != 0;
            if (!CHECK_INT_CASE(names[k], wide_fns[k]((wint_t)i) != 0, want)) break;
            CHECK_INT_CASE(names[k], iswctype((wint_t)i, t) != 0, want);
        }
        for (i = 0; i < sizeof beyond / sizeof *beyond; ++i) {
            CHECK_INT_CASE(names[k], wide_fns[k](beyond[i]), 0);
            CHECK_INT_CASE(names[k], iswctype(beyond[i], t), 0);
        }
    }
    CHECK(iswblank(' ') && iswblank('\t') && !iswblank('\n') && !iswblank('a') && !iswblank(WEOF));
    CHECK(iswctype(' ', wctype("blank")) && !iswctype('x', wctype("blank")));
    CHECK_INT(wctype("letter"), 0);
    CHECK_INT(iswctype('a', 0), 0);
    for (i = 0; i < 256; ++i) {
        if (!CHECK_INT_CASE("towlower", towlower((wint_t)i), tolower((int)i))) break;
        CHECK_INT_CASE("towupper", towupper((wint_t)i), toupper((int)i));
        CHECK_INT_CASE("towctrans", towctrans((wint_t)i, wctrans("toupper")), toupper((int)i));
    }
    for (i = 0; i < sizeof beyond / sizeof *beyond; ++i) {
        CHECK(towlower(beyond[i]) == beyond[i]);
        CHECK(towupper(beyond[i]) == beyond[i]);
    }
    CHECK(wctrans("upcase") == 0);
    CHECK_INT(towctrans('a', wctrans("upcase")), 'a');
}

int main(void) {
    strings();
    generated();
    conversions();
    classes();
    return check_done();
}
