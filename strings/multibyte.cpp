// The multibyte functions of a character set in which every character, NUL included, is one
// byte, and its wide character the byte's value.
#include <stdlib.h>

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
size_t mbstowcs(wchar_t *dst, const char *src, size_t n) {
    size_t len = 0;
    for (; len < n && src[len]; ++len) dst[len] = static_cast<unsigned char>(src[len]);
    for (size_t i = len; i < n; ++i) dst[i] = 0;
    return len;
}

size_t wcstombs(char *dst, const wchar_t *src, size_t n) {
    size_t len = 0;
    for (; len < n && src[len]; ++len) dst[len] = static_cast<char>(src[len]);
    for (size_t i = len; i < n; ++i) dst[i] = 0;
    return len;
}
