// Lengths and searches.
#include <string.h>
#include "word.h"

size_t strlen(const char *s) {
    const char *p = s;
    for (; !str_aligned(p); ++p)
        if (!*p) return p - s;
    const str_word *w = reinterpret_cast<const str_word *>(p);
    while (!str_has_zero(*w)) ++w;
    for (p = reinterpret_cast<const char *>(w); *p; ++p) {
    }
    return p - s;
}

void *memchr(const void *s, int c, size_t n) {
    const unsigned char *p = static_cast<const unsigned char *>(s);
    unsigned char b = static_cast<unsigned char>(c);
    for (; n && !str_aligned(p); --n, ++p)
        if (*p == b) return const_cast<unsigned char *>(p);
    if (n >= 4) {
        unsigned pattern = b * str_ones;
        const str_word *w = reinterpret_cast<const str_word *>(p);
        for (; n >= 4 && !str_has_zero(*w ^ pattern); n -= 4) ++w;
        p = reinterpret_cast<const unsigned char *>(w);
    }
    for (; n; --n, ++p)
        if (*p == b) return const_cast<unsigned char *>(p);
    return nullptr;
}

// A NUL is found only when the whole of c is 0.
char *strchr(const char *s, int c) {
    char b = static_cast<char>(c);
    for (; *s; ++s)
        if (*s == b) return const_cast<char *>(s);
    return c == 0 ? const_cast<char *>(s) : nullptr;
}

// Scans back from the terminating NUL, which matches when the low byte of c is 0.
char *strrchr(const char *s, int c) {
    char b = static_cast<char>(c);
    const char *p = s + strlen(s);
    for (;; --p) {
        if (*p == b) return const_cast<char *>(p);
        if (p == s) return nullptr;
    }
}

size_t strcspn(const char *s, const char *reject) {
    size_t i = 0;
    for (; s[i]; ++i)
        for (const char *r = reject; *r; ++r)
            if (s[i] == *r) return i;
    return i;
}

size_t strspn(const char *s, const char *accept) {
    size_t i = 0;
    for (; s[i]; ++i) {
        const char *a = accept;
        while (*a && *a != s[i]) ++a;
        if (!*a) break;
    }
    return i;
}

char *strpbrk(const char *s, const char *accept) {
    s += strcspn(s, accept);
    return *s ? const_cast<char *>(s) : nullptr;
}

char *strstr(const char *s, const char *sub) {
    if (!*sub) return const_cast<char *>(s);
    for (; (s = strchr(s, *sub)) != nullptr; ++s) {
        size_t i = 1;
        while (sub[i] && s[i] == sub[i]) ++i;
        if (!sub[i]) return const_cast<char *>(s);
    }
    return nullptr;
}
