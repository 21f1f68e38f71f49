// The multibyte functions of a character set in which every character, NUL included, is one
// byte, and its wide character the byte's value.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static_assert(sizeof(wchar_t) == 4, "wchar_t is the compiler's wide character, in C as in C++");

int mblen(const char *s, size_t n) {
    if (!s) return 0;
    return n == 1 ? 1 : -1;
}

int mbtowc(wchar_t *pwc, const char *s, size_t n) {
    if (!s) return 0;
    if (n != 1) return -1;
    if (pwc) *pwc = static_cast<unsigned char>(*s);
    return 1;
}

int wctomb(char *s, wchar_t wc) {
    if (!s) return 0;
    *s = static_cast<char>(wc);
    return 1;
}

// Both conversions copy as strncpy does: up to n characters, the rest of the n filled with
// NUL; the result is the length of the source, or n when that is n or more.
// With a null destination each returns the length the whole conversion would have, whatever n
// is, as POSIX has it: a caller sizes its array that way.
size_t mbstowcs(wchar_t *dst, const char *src, size_t n) {
    size_t len = 0;
    if (!dst) {
        while (src[len]) ++len;
        return len;
    }
    for (; len < n && src[len]; ++len) dst[len] = static_cast<unsigned char>(src[len]);
    for (size_t i = len; i < n; ++i) dst[i] = 0;
    return len;
}

size_t wcstombs(char *dst, const wchar_t *src, size_t n) {
    size_t len = 0;
    if (!dst) {
        while (src[len]) ++len;
        return len;
    }
    for (; len < n && src[len]; ++len) dst[len] = static_cast<char>(src[len]);
    for (size_t i = len; i < n; ++i) dst[i] = 0;
    return len;
}

// The restartable forms of <wchar.h>. A conversion has no state beyond the initial one, so the
// state arguments are never read. Unlike mbtowc, mbrtowc returns 0 for the null character, as
// ISO C 1999 has it: its callers end their loops on that 0.
wint_t btowc(int c) {
    return c < 0 || c > 255 ? WEOF : static_cast<wint_t>(c);
}

int wctob(wint_t wc) {
    return wc > 255 ? EOF : static_cast<int>(wc);
}

int mbsinit(const mbstate_t *) {
    return 1;
}

size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *) {
    if (!s) return 0;
    if (!n) return static_cast<size_t>(-2);
    wchar_t wc = static_cast<unsigned char>(*s);
    if (pwc) *pwc = wc;
    return wc != 0;
}

size_t mbrlen(const char *s, size_t n, mbstate_t *ps) {
    return mbrtowc(nullptr, s, n, ps);
}

// As wctomb: the low byte.
size_t wcrtomb(char *s, wchar_t wc, mbstate_t *) {
    if (s) *s = static_cast<char>(wc);
    return 1;
}

// Up to len wide characters from *src; after the terminating null, *src is null and the count
// leaves it out. Without dst, only the length is found and *src stays.
size_t mbsrtowcs(wchar_t *dst, const char **src, size_t len, mbstate_t *) {
    const unsigned char *s = reinterpret_cast<const unsigned char *>(*src);
    if (!dst) return strlen(*src);
    size_t i = 0;
    for (; i < len; ++i) {
        dst[i] = s[i];
        if (!s[i]) {
            *src = nullptr;
            return i;
        }
    }
    *src = reinterpret_cast<const char *>(s + i);
    return len;
}

// The same the other way, each wide character written as its low byte, as wcstombs does.
size_t wcsrtombs(char *dst, const wchar_t **src, size_t len, mbstate_t *) {
    const wchar_t *s = *src;
    size_t i = 0;
    if (!dst) {
        while (s[i]) ++i;
        return i;
    }
    for (; i < len; ++i) {
        dst[i] = static_cast<char>(s[i]);
        if (!s[i]) {
            *src = nullptr;
            return i;
        }
    }
    *src = s + i;
    return len;
}
