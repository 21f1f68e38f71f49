/* rand and srand, the integer helpers, the multibyte functions, the case-blind comparison and
   the two placeholder entries. */
#include <inttypes.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <velt/strings.h>
#include "check.h"

static void random_numbers(void) {
    /* ISO C's example generator from seed 1. */
    static const int from_one[] = {16838, 5758,  10113, 17515, 31051,
                                   5627,  23010, 7419,  16212, 4086};
    static const int from_zero[] = {0, 21468, 9988};
    unsigned i, low = 32767, high = 0;
    CHECK_INT(_util_rand_state, 1);
    for (i = 0; i < sizeof from_one / sizeof *from_one; ++i)
        CHECK_INT_CASE("rand from the initial state", rand(), from_one[i]);
    srand(1);
    CHECK_INT(_util_rand_state, 1);
    CHECK_INT(rand(), 16838);
    CHECK_INT(_util_rand_state, 1103527590u);
    srand(0);
    for (i = 0; i < sizeof from_zero / sizeof *from_zero; ++i)
        CHECK_INT_CASE("rand after srand(0)", rand(), from_zero[i]);
    /* Bit 31 of the state never reaches the result. */
    srand(0xFFFFFFFFu);
    for (i = 0; i < 100000; ++i) {
        int r = rand();
        if (r < (int)low) low = (unsigned)r;
        if (r > (int)high) high = (unsigned)r;
    }
    CHECK_INT(low, 0);
    CHECK_INT(high, 32767);
}

static void integers(void) {
    static const struct {
        int numer, denom, quot, rem;
    } cases[] = {
        {7, 2, 3, 1},
        {7, -2, -3, 1},
        {-7, 2, -3, -1},
        {-7, -2, 3, -1},
        {0, 5, 0, 0},
        {6, 3, 2, 0},
        {1, 7, 0, 1},
        {INT_MAX, 2, INT_MAX / 2, 1},
        {INT_MIN, 2, INT_MIN / 2, 0},
        {INT_MIN, 1, INT_MIN, 0},
        {INT_MIN, INT_MAX, -1, -1},
        {INT_MAX, -1, -INT_MAX, 0},
        /* Outside the domain: quot * denom + rem == numer still holds, modulo 2^32. */
        {INT_MIN, -1, INT_MIN, 0},
        {7, 0, 0, 7},
        {-7, 0, 0, -7},
        {0, 0, 0, 0},
        {INT_MIN, 0, 0, INT_MIN},
    };
    static const struct {
        int j, abs;
    } magnitudes[] = {
        {0, 0}, {5, 5}, {-5, 5}, {INT_MAX, INT_MAX}, {-INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
        volatile int numer = cases[i].numer, denom = cases[i].denom;
        div_t d = div(numer, denom);
        ldiv_t l = ldiv(numer, denom);
        CHECK_INT_CASE("div quot", d.quot, cases[i].quot);
        CHECK_INT_CASE("div rem", d.rem, cases[i].rem);
        CHECK_INT_CASE("ldiv quot", l.quot, cases[i].quot);
        CHECK_INT_CASE("ldiv rem", l.rem, cases[i].rem);
    }
    for (i = 0; i < sizeof magnitudes / sizeof *magnitudes; ++i) {
        volatile int j = magnitudes[i].j;
        CHECK_INT_CASE("abs", abs(j), magnitudes[i].abs);
        CHECK_INT_CASE("labs", labs(j), magnitudes[i].abs);
    }
}

/* The long long forms, and the greatest-width ones of <inttypes.h>. */
static void long_integers(void) {
    static const struct {
        long long numer, denom, quot, rem;
    } cases[] = {
        {7, -2, -3, 1},
        {-7, 2, -3, -1},
        {10000000000LL, 3, 3333333333LL, 1},
        {-10000000000LL, 7, -1428571428LL, -4},
        {LLONG_MAX, -1, -LLONG_MAX, 0},
        {LLONG_MIN, -1, LLONG_MIN, 0},
        {LLONG_MIN, 0, 0, LLONG_MIN},
        {5, 0, 0, 5},
        {LLONG_MIN, 2, LLONG_MIN / 2, 0},
    };
    static const long long magnitudes[][2] = {
        {0, 0}, {-5, 5}, {-10000000000LL, 10000000000LL}, {LLONG_MAX, LLONG_MAX},
        {LLONG_MIN, LLONG_MIN}};
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
        volatile long long numer = cases[i].numer, denom = cases[i].denom;
        lldiv_t d = lldiv(numer, denom);
        imaxdiv_t m = imaxdiv(numer, denom);
        CHECK_INT_CASE("lldiv quot", d.quot == cases[i].quot, 1);
        CHECK_INT_CASE("lldiv rem", d.rem == cases[i].rem, 1);
        CHECK_INT_CASE("imaxdiv quot", m.quot == cases[i].quot, 1);
        CHECK_INT_CASE("imaxdiv rem", m.rem == cases[i].rem, 1);
    }
    for (i = 0; i < sizeof magnitudes / sizeof *magnitudes; ++i) {
        volatile long long j = magnitudes[i][0];
        CHECK_INT_CASE("llabs", llabs(j) == magnitudes[i][1], 1);
        CHECK_INT_CASE("imaxabs", imaxabs(j) == magnitudes[i][1], 1);
    }
}

static void multibyte(void) {
    static const size_t lengths[] = {0, 2, 3, 4, 100};
    static const struct {
        const char *src;
        size_t n, result, written;
    } copies[] = {
        {"abc", 2, 2, 2}, {"abc", 10, 3, 3}, {"abc", 3, 3, 3}, {"abc", 0, 0, 0}, {"", 2, 0, 0},
        {"\xe9\x80z", 4, 3, 3},
    };
    /* The compiler's wide literals are velt's wide strings. */
    static const wchar_t wide[] = L"abc";
    wchar_t wc = 'x', wbuf[12];
    char buf[12];
    unsigned i, k;
    CHECK_INT(sizeof wide, 4 * sizeof(wchar_t));
    CHECK_INT(wide[2], 'c');
    CHECK_INT(mblen(NULL, 1), 0);
    CHECK_INT(mblen(NULL, 0), 0);
    CHECK_INT(mblen("", 1), 1);
    CHECK_INT(mblen("a", 1), 1);
    for (i = 0; i < sizeof lengths / sizeof *lengths; ++i) {
        CHECK_INT_CASE("mblen for n other than 1", mblen("ab", lengths[i]), -1);
        CHECK_INT_CASE("mbtowc for n other than 1", mbtowc(&wc, "ab", lengths[i]), -1);
    }
    CHECK_INT(wc, 'x');
    CHECK_INT(mbtowc(&wc, NULL, 1), 0);
    CHECK_INT(wc, 'x');
    /* the byte's value, whatever the signedness of char */
    CHECK_INT(mbtowc(&wc, "\xe9z", 1), 1);
    CHECK_INT(wc, 0xe9);
    CHECK_INT(mbtowc(&wc, "", 1), 1);
    CHECK_INT(wc, 0);
    CHECK_INT(mbtowc(NULL, "q", 1), 1);
    CHECK_INT(wctomb(NULL, 'a'), 0);
    memset(buf, '#', sizeof buf);
    CHECK_INT(wctomb(buf, wide[0]), 1);
    CHECK_INT(wctomb(buf + 1, 0), 1);
    CHECK_INT(wctomb(buf + 2, 0x1e9), 1); /* the low byte */
    CHECK_MEM(buf, "a\0\xe9#", 4);

    /* Both directions copy as strncpy does: up to n characters, the rest of n filled with 0. */
    for (i = 0; i < sizeof copies / sizeof *copies; ++i) {
        size_t n = copies[i].n, r;
        const char *src = copies[i].src;
        for (k = 0; k < 12; ++k) wbuf[k] = '#';
        r = mbstowcs(wbuf, src, n);
        CHECK_INT_CASE("mbstowcs", r, copies[i].result);
        for (k = 0; k < copies[i].written; ++k)
            CHECK_INT_CASE("mbstowcs stores each byte's value", wbuf[k], (unsigned char)src[k]);
        for (; k < n; ++k) CHECK_INT_CASE("mbstowcs fills with 0", wbuf[k], 0);
        CHECK_INT_CASE("mbstowcs stops at n", wbuf[n], '#');
        memset(buf, '#', sizeof buf);
        r = wcstombs(buf, wbuf, n);
        CHECK_INT_CASE("wcstombs", r, copies[i].result);
        CHECK_MEM(buf, src, (long)copies[i].written);
        for (k = copies[i].written; k < n; ++k) CHECK_INT_CASE("wcstombs fills with NUL", buf[k], 0);
        CHECK_INT_CASE("wcstombs stops at n", buf[n], '#');
    }
    /* a wide character becomes its low byte */
    wbuf[0] = 0x141;
    wbuf[1] = 0;
    CHECK_INT(wcstombs(buf, wbuf, 5), 1);
    CHECK_MEM(buf, "A\0\0\0\0#", 6);
    /* a null destination asks for the length, whatever n says */
    wbuf[1] = 'b';
    wbuf[2] = 0;
    CHECK_INT(wcstombs(NULL, wbuf, 1), 2);
    CHECK_INT(mbstowcs(NULL, "abc", 1), 3);
    CHECK_INT(mbstowcs(NULL, "", 7), 0);
}

static void caseless(void) {
    static const struct {
        const char *a, *b;
        size_t n;
        int want;
    } cases[] = {
        {"ABC", "abd", 2, 0},
        {"ABC", "abd", 3, -1},
        {"ABC", "abd", 0, 0},
        {"abc", "ABC", 1, 0},
        {"abc", "ABC", 3, 0},
        {"abc", "ABC", 4, 0},
        {"abc", "ABC", 1000, 0},
        {"b", "A", 1, 1},
        {"ab", "abc", 5, -'C'},
        {"abc", "ab", 5, 'C'},
        /* Through the upper-case table: '[' lies above 'A', though below 'a'. */
        {"[", "a", 1, '[' - 'A'},
        {"a", "[", 1, 'A' - '['},
        /* Bytes above 127 have no case and keep their own value. */
        {"\xe9", "\xc9", 1, 0xe9 - 0xc9},
        {"\xff", "a", 1, 0xff - 'A'},
        /* Nothing after a shared NUL counts. */
        {"a\0x", "A\0y", 3, 0},
        {"", "", 7, 0},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
        CHECK_INT_CASE(cases[i].a, _util_caseless_ncmp(cases[i].a, cases[i].b, cases[i].n),
                       cases[i].want);
        CHECK_INT_CASE(cases[i].a, velt_caseless_ncmp(cases[i].a, cases[i].b, cases[i].n),
                       cases[i].want);
    }
}

static void placeholders(void) {
    CHECK_INT(_util_return_zero(), 0);
    CHECK_INT(velt_return_zero(), 0);
    _util_no_op();
    velt_no_op();
}

int main(void) {
    random_numbers();
    integers();
    long_integers();
    multibyte();
    caseless();
    placeholders();
    return check_done();
}
