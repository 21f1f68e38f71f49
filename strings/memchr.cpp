// The first and the last of n bytes that equal a byte: sixteen bytes at a time where the
// processor has SSE2, a word or a byte at a time on the older ones.
#include <string.h>
#include "scan.h"

STR_SSE2 static void *memchr_sse2(const char *s, int c, size_t n) {
    if (!n) return nullptr;
    return const_cast<char *>(first_of<true>(s, clamp(s, n), str_byte{str_splat(c)}));
}

static void *memchr_words(const char *p, int c, size_t n) {
    char b = static_cast<char>(c);
    n = clamp(p, n);
    // Two words at a time from an address that is a multiple of 8, so that the second word
    // lies in the page of the first.
    for (; n && (str_address(p) & 7); --n, ++p)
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

void *memchr(const void *s, int c, size_t n) {
    return str_pick<memchr_sse2, memchr_words>(static_cast<const char *>(s), c, n);
}

// Back from the end: the aligned block that holds the last byte, blocks back to the start of a
// 64-byte line, whole lines while they hold a byte of the area, then blocks again. The lanes of
// the last block that lie past the area are shifted out at the top, so that the highest mark
// counts back from q, the last byte of the area and then of each block; a mark that lies
// before s is no match.
STR_SSE2 static void *last_byte_sse2(const char *s, int c, size_t n) {
    if (!n) return nullptr;
    const char *q = s + (n - 1);
    const unsigned char *p = str_block(q);
    str_byte pattern{str_splat(c)};
    unsigned m = str_mask(str_same(str_load(p), pattern.pattern))
                 << (31 - (q - reinterpret_cast<const char *>(p)));
    while (!m) {
        if (!(str_address(p) & 63))
            while (str_address(p) > str_address(s) && !pattern.line(p - 64)) p -= 64;
        if (str_address(p) <= str_address(s)) return nullptr;
        p -= 16;
        q = reinterpret_cast<const char *>(p) + 31;
        m = str_mask(str_same(str_load(p), pattern.pattern));
    }
    q -= __builtin_clz(m);
    return q >= s ? const_cast<char *>(q) : nullptr;
}

static void *last_byte_bytes(const char *s, int c, size_t n) {
    char b = static_cast<char>(c);
    for (const char *p = s + n; p != s;)
        if (*--p == b) return const_cast<char *>(p);
    return nullptr;
}

void *_str_last_byte(const void *s, int c, size_t n) {
    return str_pick<last_byte_sse2, last_byte_bytes>(static_cast<const char *>(s), c, n);
}
