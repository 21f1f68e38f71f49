// The transformation of a string for comparison: with only the "C" locale, the string itself.
#include <string.h>

// Only a destination that can hold the whole string and its NUL is written.
size_t strxfrm(char *dst, const char *src, size_t n) {
    size_t len = strlen(src);
    if (len < n) memcpy(dst, src, len + 1);
    return len;
}
