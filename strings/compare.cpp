// Comparisons: bytes as unsigned char, results exactly -1, 0 or 1.
#include <string.h>

static inline int order(unsigned char a, unsigned char b) {
    return a < b ? -1 : 1;
}

int memcmp(const void *a, const void *b, size_t n) {
    const unsigned char *p = static_cast<const unsigned char *>(a);
    const unsigned char *q = static_cast<const unsigned char *>(b);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return order(p[i], q[i]);
    return 0;
}

int strcmp(const char *a, const char *b) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (; *p == *q; ++p, ++q)
        if (!*p) return 0;
    return order(*p, *q);
}

extern "C" int strcoll(const char *a, const char *b) __attribute__((alias("strcmp")));

int strncmp(const char *a, const char *b, size_t n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return order(p[i], q[i]);
        if (!p[i]) return 0;
    }
    return 0;
}

// Only a destination that can hold the whole string and its NUL is written.
size_t strxfrm(char *dst, const char *src, size_t n) {
    size_t len = strlen(src);
    if (len < n) memcpy(dst, src, len + 1);
    return len;
}
