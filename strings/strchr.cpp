// The first and the last character of a string that equal a byte: sixteen bytes at a time where
// the processor has SSE2, a word or a byte at a time on the older ones.
#include <string.h>
#include "scan.h"

// A NUL is found only when the whole of c is 0; a c whose low byte alone is 0 matches no
// character before the NUL.
[[gnu::noinline]] static char *strchr_nul(const char *s, int c) {
    return c ? nullptr : const_cast<char *>(s) + strlen(s);
}

STR_SSE2 static char *strchr_sse2(const char *s, int c) {
    if (!static_cast<unsigned char>(c)) return strchr_nul(s, c);
    const char *p = first_of<false>(s, 0, str_byte_or_nul{str_splat(c)});
    return *p ? const_cast<char *>(p) : nullptr;
}

static char *strchr_bytes(const char *s, int c) {
    if (!static_cast<unsigned char>(c)) return strchr_nul(s, c);
    s = find_bytes(s, c);
    return *s ? const_cast<char *>(s) : nullptr;
}

char *strchr(const char *s, int c) {
    return str_pick<strchr_sse2, strchr_bytes>(s, c);
}

// Back from the terminating NUL, a block at a time; bytes of the first block that lie before s
// are masked off.
STR_SSE2 static char *strrchr_sse2(const char *s, int c) {
    const char *end = s + strlen_sse2(s);
    if (!static_cast<char>(c)) return const_cast<char *>(end);
    const unsigned char *p = str_block(end);
    str_vector pattern = str_splat(c);
    unsigned m = str_zeros(str_load(p) ^ pattern);
    m &= (1u << (end - reinterpret_cast<const char *>(p))) - 1;
    for (;;) {
        bool first = reinterpret_cast<const char *>(p) <= s;
        if (first) m &= ~0u << (s - reinterpret_cast<const char *>(p));
        if (m) return const_cast<char *>(reinterpret_cast<const char *>(p)) + 31 - __builtin_clz(m);
        if (first) return nullptr;
        p -= 16;
        m = str_zeros(str_load(p) ^ pattern);
    }
}

static char *strrchr_bytes(const char *s, int c) {
    const char *p = s + strlen_words(s);
    char b = static_cast<char>(c);
    for (;; --p) {
        if (*p == b) return const_cast<char *>(p);
        if (p == s) return nullptr;
    }
}

// Scans back from the terminating NUL, which matches when the low byte of c is 0.
char *strrchr(const char *s, int c) {
    return str_pick<strrchr_sse2, strrchr_bytes>(s, c);
}
