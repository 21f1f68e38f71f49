// Copies of strings in memory from malloc.
#include <stdlib.h>
#include <string.h>

char *strdup(const char *s) {
    size_t n = strlen(s) + 1;
    char *d = static_cast<char *>(malloc(n));
    return d ? static_cast<char *>(memcpy(d, s, n)) : nullptr;
}

// At most n characters of s, always ended by a NUL.
char *strndup(const char *s, size_t n) {
    size_t len = strnlen(s, n);
    char *d = static_cast<char *>(malloc(len + 1));
    if (!d) return nullptr;
    memcpy(d, s, len);
    d[len] = 0;
    return d;
}
