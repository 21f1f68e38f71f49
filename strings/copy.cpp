// Copying and concatenation. memcpy copies forward, first byte to last, whatever the overlap:
// rep movsb is architecturally such a copy, and a copy by words gives the same bytes as long as
// the destination does not lie less than a word above the source.
#include <string.h>

static inline void copy_forward(char *d, const char *s, size_t n) {
    if (n < 16) {
        while (n--) *d++ = *s++;
        return;
    }
    if (reinterpret_cast<unsigned long>(d) - reinterpret_cast<unsigned long>(s) >= 4) {
        for (; reinterpret_cast<unsigned long>(d) & 3; --n) *d++ = *s++;
        size_t words = n >> 2;
        n &= 3;
        asm volatile("rep movsl" : "+D"(d), "+S"(s), "+c"(words) : : "memory");
    }
    asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
}

void *memcpy(void *dst, const void *src, size_t n) {
    copy_forward(static_cast<char *>(dst), static_cast<const char *>(src), n);
    return dst;
}

// Copies downwards only when the areas overlap with dst above src; everywhere else the
// forward copy gives the same bytes.
void *memmove(void *dst, const void *src, size_t n) {
    char *d = static_cast<char *>(dst);
    const char *s = static_cast<const char *>(src);
    unsigned long gap = reinterpret_cast<unsigned long>(d) - reinterpret_cast<unsigned long>(s);
    if (d <= s || gap >= n) {
        copy_forward(d, s, n);
        return dst;
    }
    while (n--) d[n] = s[n];
    return dst;
}

char *strcpy(char *dst, const char *src) {
    char *d = dst;
    while ((*d++ = *src++) != 0) {
    }
    return dst;
}

char *strncpy(char *dst, const char *src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

char *strcat(char *dst, const char *src) {
    strcpy(dst + strlen(dst), src);
    return dst;
}

char *strncat(char *dst, const char *src, size_t n) {
    char *d = dst + strlen(dst);
    while (n-- && *src) *d++ = *src++;
    *d = 0;
    return dst;
}
