// Wide strings and arrays: the string and memory functions over wchar_t, element by element.
// The comparisons order wide characters as wchar_t and return exactly -1, 0 or 1.
#include <string.h>
#include <wchar.h>
#include "twoway.h"

static inline int wide_order(wchar_t a, wchar_t b) {
    return a == b ? 0 : a < b ? -1 : 1;
}

size_t wcslen(const wchar_t *s) {
    const wchar_t *p = s;
    while (*p) ++p;
    return p - s;
}

wchar_t *wcscpy(wchar_t *dst, const wchar_t *src) {
    return wmemcpy(dst, src, wcslen(src) + 1);
}

// Up to n wide characters of src, the rest of the n set to 0; no 0 is added when src has n or
// more.
wchar_t *wcsncpy(wchar_t *dst, const wchar_t *src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

int wcscmp(const wchar_t *a, const wchar_t *b) {
    for (; *a == *b; ++a, ++b)
        if (!*a) return 0;
    return wide_order(*a, *b);
}

int wcsncmp(const wchar_t *a, const wchar_t *b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return wide_order(a[i], b[i]);
        if (!a[i]) return 0;
    }
    return 0;
}

// The terminating 0 is found for a c of 0, as ISO C has it.
wchar_t *wcschr(const wchar_t *s, wchar_t c) {
    for (;; ++s) {
        if (*s == c) return const_cast<wchar_t *>(s);
        if (!*s) return nullptr;
    }
}

wchar_t *wcsrchr(const wchar_t *s, wchar_t c) {
    const wchar_t *found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (!*s) return const_cast<wchar_t *>(found);
    }
}

// The first 0 among the n wide characters from p, or null; read in order, so never past it.
static const wchar_t *wide_nul(const wchar_t *p, size_t n) {
    for (; n; --n, ++p)
        if (!*p) return p;
    return nullptr;
}

// Two-way matching, linear in both strings.
wchar_t *wcsstr(const wchar_t *s, const wchar_t *sub) {
    if (!sub[0]) return const_cast<wchar_t *>(s);
    if (!sub[1]) return wcschr(s, sub[0]);
    return const_cast<wchar_t *>(str_two_way(s, sub, wcslen(sub), wide_nul));
}

wchar_t *wmemcpy(wchar_t *dst, const wchar_t *src, size_t n) {
    return static_cast<wchar_t *>(memcpy(dst, src, n * sizeof(wchar_t)));
}

wchar_t *wmemmove(wchar_t *dst, const wchar_t *src, size_t n) {
    return static_cast<wchar_t *>(memmove(dst, src, n * sizeof(wchar_t)));
}

wchar_t *wmemset(wchar_t *s, wchar_t c, size_t n) {
    for (size_t i = 0; i < n; ++i) s[i] = c;
    return s;
}

int wmemcmp(const wchar_t *a, const wchar_t *b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return wide_order(a[i], b[i]);
    return 0;
}

wchar_t *wmemchr(const wchar_t *s, wchar_t c, size_t n) {
    for (; n; --n, ++s)
        if (*s == c) return const_cast<wchar_t *>(s);
    return nullptr;
}
