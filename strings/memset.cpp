#include <string.h>
#include "word.h"

// Pieces from both ends, which may overlap, and aligned blocks between them.
STR_SSE2 static void *memset_sse2(char *d, int c, size_t n) {
    str_vector v = str_splat(c);
    if (n < 4) {
        if (n) d[0] = d[n / 2] = d[n - 1] = static_cast<char>(c);
    } else if (n < 8) {
        str_store4(d, (str_quads)v);
        str_store4(d + n - 4, (str_quads)v);
    } else if (n <= 16) {
        str_store8(d, (str_octets)v);
        str_store8(d + n - 8, (str_octets)v);
    } else if (n <= 32) {
        str_store_u(d, v);
        str_store_u(d + n - 16, v);
    } else {
        str_store_u(d, v);
        str_store_u(d + n - 16, v);
        size_t i = 16 - (str_address(d) & 15);
        for (; i + 64 <= n - 16; i += 64) {
            str_vector *line = reinterpret_cast<str_vector *>(d + i);
            line[0] = line[1] = line[2] = line[3] = v;
        }
        for (; i < n - 16; i += 16) *reinterpret_cast<str_vector *>(d + i) = v;
    }
    return d;
}

static void *memset_words(char *d, int c, size_t n) {
    char *s = d;
    unsigned char b = static_cast<unsigned char>(c);
    if (n < 16) {
        while (n--) *d++ = static_cast<char>(b);
        return s;
    }
    for (; reinterpret_cast<unsigned long>(d) & 3; --n) *d++ = static_cast<char>(b);
    size_t words = n >> 2;
    n &= 3;
    asm volatile("rep stosl" : "+D"(d), "+c"(words) : "a"(b * 0x01010101u) : "memory");
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(b) : "memory");
    return s;
}

void *memset(void *s, int c, size_t n) {
    return str_pick<memset_sse2, memset_words>(static_cast<char *>(s), c, n);
}
