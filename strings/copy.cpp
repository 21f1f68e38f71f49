// Copying and concatenation. memcpy copies forward, first byte to last, whatever the overlap.
// Where the destination does not lie above the source within the area, reading each byte
// before any byte at its address is written gives the same bytes as that copy; otherwise
// rep movsb, architecturally a forward byte copy, or rep movsl when the destination lies at
// least a word above the source.
#include <string.h>
#include "scan.h"

[[gnu::noinline]] static void *copy_forward(char *dst, const char *s, size_t n) {
    char *d = dst;
    if (n >= 16 && reinterpret_cast<unsigned long>(d) - reinterpret_cast<unsigned long>(s) >= 4) {
        for (; reinterpret_cast<unsigned long>(d) & 3; --n) *d++ = *s++;
        size_t words = n >> 2;
        n &= 3;
        asm volatile("rep movsl" : "+D"(d), "+S"(s), "+c"(words) : : "memory");
    }
    asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dst;
}

static inline unsigned long distance(const char *d, const char *s) {
    return str_address(d) - str_address(s);
}

// d lies below s or apart from it, so that reading each piece before writing it gives the bytes
// of a forward copy.
//
// More than 16 bytes: the first and the last 16, read first and written last, and between them
// blocks read in ascending order, each written to an aligned block of d, four at a time while
// four fit. Out of line, so that the short copies save no registers.
STR_SSE2 [[gnu::noinline]] static void *copy_long_sse2(char *d, const char *s, size_t n) {
    char *end = d + n - 16, *p = reinterpret_cast<char *>(str_address(d + 16) & ~15ul);
    str_vector head = str_load_u(s), tail = str_load_u(s + n - 16);
    unsigned long k = distance(s, d);
    while (p < end) {
        if (p + 48 < end) {
            *reinterpret_cast<str_vector *>(p) = str_load_u(p + k);
            *reinterpret_cast<str_vector *>(p + 16) = str_load_u(p + k + 16);
            *reinterpret_cast<str_vector *>(p + 32) = str_load_u(p + k + 32);
            *reinterpret_cast<str_vector *>(p + 48) = str_load_u(p + k + 48);
            p += 64;
        } else {
            *reinterpret_cast<str_vector *>(p) = str_load_u(p + k);
            p += 16;
        }
    }
    str_store_u(d, head);
    str_store_u(end, tail);
    return d;
}

// One to three bytes, in ascending order, so that no byte is read after it has been written.
// Out of line: the other short copies need no register of their own.
[[gnu::noinline]] static void *copy_tiny(char *d, const char *s, size_t n) {
    d[0] = s[0];
    d[n >> 1] = s[n >> 1];
    d[n - 1] = s[n - 1];
    return d;
}

// Up to 64 bytes in pieces from both ends, which may overlap, all read first.
STR_SSE2 static void *memcpy_sse2(char *d, const char *s, size_t n) {
    if (n > 16) {
        if (n > 64) return copy_long_sse2(d, s, n);
        str_vector a = str_load_u(s), z = str_load_u(s + n - 16);
        if (n > 32) {
            str_vector b = str_load_u(s + 16), y = str_load_u(s + n - 32);
            str_store_u(d + 16, b);
            str_store_u(d + n - 32, y);
        }
        str_store_u(d, a);
        str_store_u(d + n - 16, z);
    } else if (n >= 8) {
        str_octets a = str_load8(s), z = str_load8(s + n - 8);
        str_store8(d, a);
        str_store8(d + n - 8, z);
    } else if (n >= 4) {
        str_quads a = str_load4(s), z = str_load4(s + n - 4);
        str_store4(d, a);
        str_store4(d + n - 4, z);
    } else if (n) {
        return copy_tiny(d, s, n);
    }
    return d;
}

// Overlapping areas with d above s, and processors without SSE2, take rep movs.
void *memcpy(void *dst, const void *src, size_t n) {
    char *d = static_cast<char *>(dst);
    const char *s = static_cast<const char *>(src);
    if (distance(d, s) < n || _str_simd != 1) return copy_forward(d, s, n);
    return memcpy_sse2(d, s, n);
}

static void *move_down(char *dst, const char *s, size_t n) {
    char *d = dst + n - 1;
    s += n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dst;
}

// Copies downwards only when the areas overlap with dst above src; everywhere else the
// forward copy gives the same bytes.
void *memmove(void *dst, const void *src, size_t n) {
    char *d = static_cast<char *>(dst);
    const char *s = static_cast<const char *>(src);
    if (distance(d, s) >= n) return memcpy(dst, src, n);
    if (d == s) return dst;
    return move_down(d, s, n);
}

// Any overlap.
STR_SSE2 static void *copy_sse2(char *d, const char *s, size_t n) {
    return distance(d, s) < n ? copy_forward(d, s, n) : memcpy_sse2(d, s, n);
}

// A string whose NUL lies in its first 16 bytes, held in v: copied from v and at most one more
// load, all read before the first store, in as few stores as the length allows.
STR_SSE2 static void copy_head(char *d, const char *s, str_vector v, size_t n) {
    if (n == 16) {
        str_store_u(d, v);
    } else if (n >= 8) {
        str_octets z = str_load8(s + n - 8);
        str_store8(d + n - 8, z);
        str_store8(d, (str_octets)v);
    } else if (n >= 4) {
        str_quads z = str_load4(s + n - 4);
        str_store4(d + n - 4, z);
        str_store4(d, (str_quads)v);
    } else {
        // one or two stores from the first word of v
        unsigned w = ((str_quads)v)[0];
        if (n == 1) {
            *d = static_cast<char>(w);
            return;
        }
        *reinterpret_cast<unsigned short __attribute__((__may_alias__, __aligned__(1))) *>(d) =
            static_cast<unsigned short>(w);
        if (n == 3) d[2] = static_cast<char>(w >> 16);
    }
}

// Most strings end within the 32 bytes from their start: a load or two find the NUL and hold
// the bytes to copy, with no call of strlen or memcpy.
STR_SSE2 static char *strcpy_sse2(char *dst, const char *src) {
    if (str_head_in_page(src)) {
        str_vector v = str_load_u(src);
        if (unsigned m = str_zeros(v)) {
            size_t n = __builtin_ctz(m) + 1;
            if (distance(dst, src) < n) return static_cast<char *>(copy_forward(dst, src, n));
            copy_head(dst, src, v, n);
            return dst;
        }
        if (str_head_in_page(src + 16)) {
            str_vector w = str_load_u(src + 16);
            if (unsigned m = str_zeros(w)) {
                size_t n = __builtin_ctz(m) + 17;
                if (distance(dst, src) < n) return static_cast<char *>(copy_forward(dst, src, n));
                // The first block stored last, so that a load of it right after the copy (the
                // strlen of a strcat) takes it from the store instead of waiting for both.
                str_vector z = str_load_u(src + n - 16);
                str_store_u(dst + n - 16, z);
                str_store_u(dst, v);
                return dst;
            }
        }
    }
    return static_cast<char *>(copy_sse2(dst, src, strlen_sse2(src) + 1));
}

static char *strcpy_plain(char *dst, const char *src) {
    return static_cast<char *>(copy_forward(dst, src, strlen(src) + 1));
}

char *strcpy(char *dst, const char *src) {
    return str_pick<strcpy_sse2, strcpy_plain>(dst, src);
}

// strcpy that returns the end of the copy, its NUL.
char *stpcpy(char *dst, const char *src) {
    size_t len = strlen(src);
    memcpy(dst, src, len + 1);
    return dst + len;
}

// The length of src, or n when src has no NUL among its first n bytes.
static inline size_t bounded_length(const char *src, size_t n) {
    const char *end = static_cast<const char *>(memchr(src, 0, n));
    return end ? end - src : n;
}

char *strncpy(char *dst, const char *src, size_t n) {
    size_t len = bounded_length(src, n);
    memcpy(dst, src, len);
    memset(dst + len, 0, n - len);
    return dst;
}

// An empty dst is found with a load of its one byte: a wider load of bytes just stored one at a
// time would wait for the stores to reach the cache.
STR_SSE2 static char *strcat_sse2(char *dst, const char *src) {
    strcpy_sse2(*dst ? dst + strlen_sse2(dst) : dst, src);
    return dst;
}

static char *strcat_plain(char *dst, const char *src) {
    strcpy_plain(*dst ? dst + strlen(dst) : dst, src);
    return dst;
}

char *strcat(char *dst, const char *src) {
    return str_pick<strcat_sse2, strcat_plain>(dst, src);
}

// strncpy that returns the first NUL it wrote, or dst + n when it wrote none.
char *stpncpy(char *dst, const char *src, size_t n) {
    size_t len = bounded_length(src, n);
    memcpy(dst, src, len);
    memset(dst + len, 0, n - len);
    return dst + len;
}

char *strncat(char *dst, const char *src, size_t n) {
    char *d = dst + strlen(dst);
    size_t len = bounded_length(src, n);
    memcpy(d, src, len);
    d[len] = 0;
    return dst;
}
