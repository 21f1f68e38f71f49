// The multibyte functions of a character set in which every character, NUL included, is one
// byte and a wide character is that same byte.
#include <stdlib.h>
#include <string.h>

int mblen(const char *s, size_t n) {
    if (!s) return 0;
    return n == 1 ? 1 : -1;
}

int mbtowc(char *pwc, const char *s, size_t n) {
    if (!s) return 0;
    if (n != 1) return -1;
    if (pwc) *pwc = *s;
    return 1;
}

int wctomb(char *s, char wc) {
    if (!s) return 0;
    *s = wc;
    return 1;
}

// The length of src, or n when that is n or more; strncpy writes exactly n bytes.
size_t mbstowcs(char *dst, const char *src, size_t n) {
    size_t len = 0;
    while (len < n && src[len]) ++len;
    strncpy(dst, src, n);
    return len;
}

extern "C" size_t wcstombs(char *, const char *, size_t) __attribute__((alias("mbstowcs")));
