// Lengths and searches.
#include <string.h>
#include <velt/strings.h>
#include "word.h"

// Sixteen bytes at a time where the processor has SSE2, which every processor since the
// Pentium 4 has; word at a time on the older ones. An aligned 16-byte load never crosses a
// page either.
using str_vector = char __attribute__((__vector_size__(16), __may_alias__));

int _str_simd;

static inline bool have_sse2() {
    if (!_str_simd) {
        unsigned a = 1, b, c, d;
        asm("cpuid" : "+a"(a), "=b"(b), "=c"(c), "=d"(d));
        _str_simd = (d >> 26) & 1 ? 1 : 2;
    }
    return _str_simd == 1;
}

// The first byte equal to c at or after p and before end (when end is not null), or null.
// Bytes of the first block before p are masked off.
[[gnu::target("sse2")]] static const char *find_sse2(const char *p, char c, const char *end) {
    const str_vector *v = reinterpret_cast<const str_vector *>(str_address(p) & ~15ul);
    str_vector pattern = str_vector{} + c;
    unsigned mask = __builtin_ia32_pmovmskb128(*v == pattern) & (~0u << (str_address(p) & 15));
    while (!mask) {
        ++v;
        if (end && reinterpret_cast<const char *>(v) >= end) return nullptr;
        mask = __builtin_ia32_pmovmskb128(*v == pattern);
    }
    const char *found = reinterpret_cast<const char *>(v) + __builtin_ctz(mask);
    return !end || found < end ? found : nullptr;
}

// The bytes of the first word that lie before p are made 0xff, so that neither they nor a
// borrow from them can look like a zero.
static inline unsigned head_word(const void *p) {
    unsigned before = (str_address(p) & 3) * 8;
    return *str_word_of(p) | ((1u << before) - 1);
}

size_t strlen(const char *s) {
    if (have_sse2()) return find_sse2(s, 0, nullptr) - s;
    const str_word *w = str_word_of(s);
    unsigned mask = str_zero_bytes(head_word(s));
    while (!mask) {
        ++w;
        mask = str_zero_bytes(*w);
    }
    return reinterpret_cast<const char *>(w) + str_first_byte(mask) - s;
}

void *memchr(const void *s, int c, size_t n) {
    const char *p = static_cast<const char *>(s);
    char b = static_cast<char>(c);
    if (!n) return nullptr;
    // A bound beyond the top of the address space (a large precision of %.*s, say) can only
    // be met by finding the byte first: no object reaches past the top.
    if (have_sse2())
        return const_cast<char *>(find_sse2(p, b, n <= ~str_address(p) ? p + n : nullptr));
    for (; n && (str_address(p) & 3); --n, ++p)
        if (*p == b) return const_cast<char *>(p);
    const str_word *w = reinterpret_cast<const str_word *>(p);
    unsigned pattern = static_cast<unsigned char>(c) * str_ones;
    for (; n >= 8; n -= 8, w += 2) {
        unsigned x = w[0] ^ pattern, y = w[1] ^ pattern;
        if ((((x - str_ones) & ~x) | ((y - str_ones) & ~y)) & str_highs) break;
    }
    for (; n >= 4; n -= 4, ++w) {
        if (unsigned mask = str_zero_bytes(*w ^ pattern))
            return const_cast<char *>(reinterpret_cast<const char *>(w) + str_first_byte(mask));
    }
    for (p = reinterpret_cast<const char *>(w); n; --n, ++p)
        if (*p == b) return const_cast<char *>(p);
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
