// Comparisons: bytes as unsigned char, results exactly -1, 0 or 1.
#include <string.h>
#include "word.h"

using str_byte = const unsigned char;

static inline str_byte *bytes(const void *p) {
    return static_cast<str_byte *>(p);
}

// Unaligned words of four bytes, all of them within the areas; words that differ are ordered
// as their bytes are, first byte first, by comparing them in big-endian order.
static int memcmp_words(str_byte *p, str_byte *q, size_t n) {
    if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
        return 0;
    }
    for (size_t i = 0;; i += 4) {
        if (i > n - 4) i = n - 4; // the last word overlaps the one before it
        unsigned x = *reinterpret_cast<const str_word_u *>(p + i);
        unsigned y = *reinterpret_cast<const str_word_u *>(q + i);
        if (x != y) return __builtin_bswap32(x) < __builtin_bswap32(y) ? -1 : 1;
        if (i == n - 4) return 0;
    }
}

// The lanes in which the blocks at p and q differ.
STR_SSE2 static inline unsigned differ(str_vector x, str_vector y) {
    return str_mask(str_same(x, y)) ^ 0xffff;
}

// 0xff in each lane k where the bytes k, 16 + k, 32 + k and 48 + k from p, aligned, and from q
// agree.
STR_SSE2 static inline str_vector same64(str_byte *p, str_byte *q) {
    return str_same(str_load(p), str_load_u(q)) & str_same(str_load(p + 16), str_load_u(q + 16)) &
           str_same(str_load(p + 32), str_load_u(q + 32)) &
           str_same(str_load(p + 48), str_load_u(q + 48));
}

// Every load lies within the areas: blocks of 16 bytes, the last one overlapping the block
// before it, and in between lines of sixteen blocks, aligned in the first area.
STR_SSE2 [[gnu::noinline]] static int memcmp_blocks(str_byte *p, str_byte *q, size_t n) {
    size_t i = 0;
    unsigned m;
    if (n < 16) return memcmp_words(p, q, n);
    if ((m = differ(str_load_u(p), str_load_u(q))) != 0) goto found;
    i = 16 - (str_address(p) & 15);
    if (n >= 256) {
        str_byte *a = p + i, *last = p + n - 256;
        long d = q - p;
        for (; a <= last; a += 256) {
            str_vector v = same64(a, a + d) & same64(a + 64, a + 64 + d);
            if (str_mask(v & same64(a + 128, a + 128 + d) & same64(a + 192, a + 192 + d)) != 0xffff)
                break;
        }
        i = a - p;
    }
    for (; i < n - 16; i += 16)
        if ((m = differ(str_load_u(p + i), str_load_u(q + i))) != 0) goto found;
    i = n - 16;
    if ((m = differ(str_load_u(p + i), str_load_u(q + i))) == 0) return 0;
found:
    i += __builtin_ctz(m);
    return p[i] < q[i] ? -1 : 1;
}

// A value the compiler must hold in a register at this point: it computes it here instead of
// behind a branch of its own that would follow the data.
template <class T> static inline void str_settle(T &v) {
    asm("" : "+r"(v));
}

// Whether the 64 bytes from p lie in the page that holds p, and those from q in q's: whether the
// first and the last byte of each differ only in their places in a page.
static inline bool heads64_in_page(str_byte *p, str_byte *q) {
    unsigned long a = str_address(p), b = str_address(q);
    return ((a ^ (a + 63)) | (b ^ (b + 63))) < str_page;
}

// The lanes in which the 32 bytes at p and q agree.
STR_SSE2 static inline unsigned same32(str_byte *p, str_byte *q) {
    return str_mask(str_same(str_load_u(p), str_load_u(q))) |
           str_mask(str_same(str_load_u(p + 16), str_load_u(q + 16))) << 16;
}

// One to 64 bytes with no branch on the length or the outcome, when the 64 bytes from each start
// lie in its page, as they mostly do (the rest go by blocks): the first difference among the 64,
// or the last lane when there is none, which orders the areas when it lies below n.
STR_SSE2 static int memcmp_sse2(str_byte *p, str_byte *q, size_t n) {
    if (n - 1 >= 64 || !heads64_in_page(p, q)) return memcmp_blocks(p, q, n);
    // A mask of agreeing lanes plus 1 has its lowest set bit at the first lane that differs,
    // and is 0 when all agree; the last lane counts as differing, so that i stays below 64.
    unsigned hi = (same32(p + 32, q + 32) & ~(1u << 31)) + 1;
    str_settle(hi);
    unsigned lo = same32(p, q) + 1, z = 0 - (lo == 0);
    unsigned i = __builtin_ctz(lo | (hi & z)) + (z & 32);
    return ((p[i] > q[i]) - (p[i] < q[i])) & (0 - (i < n));
}

int memcmp(const void *a, const void *b, size_t n) {
    return str_pick<memcmp_sse2, memcmp_words>(bytes(a), bytes(b), n);
}

// The block v moved down by k lanes, zeros coming in at the top.
template <int k> STR_SSE2 static inline str_vector down_by(str_vector v) {
    return __builtin_shufflevector(v, str_vector{}, k, k + 1, k + 2, k + 3, k + 4, k + 5, k + 6,
                                   k + 7, k + 8, k + 9, k + 10, k + 11, k + 12, k + 13, k + 14,
                                   k + 15);
}

// Within the function, so that no call clobbers the vector registers.
STR_SSE2 [[gnu::always_inline]] static inline str_vector down(str_vector v, unsigned k) {
    // clang-format off
    switch (k) {
    case 1: return down_by<1>(v);
    case 2: return down_by<2>(v);
    case 3: return down_by<3>(v);
    case 4: return down_by<4>(v);
    case 5: return down_by<5>(v);
    case 6: return down_by<6>(v);
    case 7: return down_by<7>(v);
    case 8: return down_by<8>(v);
    case 9: return down_by<9>(v);
    case 10: return down_by<10>(v);
    case 11: return down_by<11>(v);
    case 12: return down_by<12>(v);
    case 13: return down_by<13>(v);
    case 14: return down_by<14>(v);
    case 15: return down_by<15>(v);
    default: return v;
    }
    // clang-format on
}

// The first 16 bytes of a string, or as many of them as its first aligned block holds when the
// string ends there and the next block lies in another page: only when the string goes on into
// that block may the unaligned load touch it.
STR_SSE2 static inline str_vector head_block(str_byte *s) {
    if (str_head_in_page(s)) return str_load_u(s);
    unsigned skip = static_cast<unsigned>(str_address(s) & 15);
    str_vector first = str_load(s - skip);
    if (str_zeros(first) >> skip) return down(first, skip);
    return str_load_u(s);
}

// strcmp, and strncmp when bounded: a stop is the first byte that differs or is NUL in both,
// or the end of the n bytes.
//
// After the first 16 bytes, a is read in aligned blocks. b then lies at an offset m within its
// own blocks: when m is 0, b is read in aligned blocks too. Otherwise each unaligned block of b
// straddles two of b's aligned blocks, and is loaded only once the second of them is known to
// hold a byte of b: that block is loaded first, aligned, and the loop stops as soon as it holds
// a NUL (or the bound). The last bytes of b are then compared from its aligned block, against an
// unaligned load of a that starts m bytes back, in bytes already compared.
//
// The strings past their first 16 bytes are compared out of line, so that short ones take no
// frame and save no register. A string compared with itself, as a sort compares its pivot,
// stops here.
template <bool bounded>
STR_SSE2 [[gnu::noinline]] static int compare_rest(str_byte *a, str_byte *b, size_t n) {
    if (a == b) return 0;
    str_vector x;
    unsigned stop;
    size_t step = 16 - (str_address(a) & 15);
    a += step;
    b += step;
    n -= step; // bytes left from a and b on, more than 0
    unsigned m = str_address(b) & 15, k;
    size_t i = 0;
    if (!m) {
        for (;; i += 16) {
            x = str_load(a + i);
            stop = str_zeros(str_min(str_same(x, str_load(b + i)), x));
            if (bounded && n - i <= 16) stop |= 1u << (n - i);
            if (stop) break;
        }
        k = __builtin_ctz(stop);
        return bounded && k >= n - i ? 0 : str_order(a[i + k], b[i + k]);
    }
    str_byte *block = b - m;
    if (!(str_zeros(str_load(block)) >> m) && (!bounded || n > 16 - m)) {
        for (;; i += 16) {
            // An array compared by strncmp may end with its page once it differs: the next block
            // is loaded from another page only after b's bytes in this one were found alike.
            if (bounded && !(str_address(block + i + 16) & (str_page - 1))) {
                for (unsigned t = 0; t < 16 - m; ++t) {
                    if (t == n - i) return 0;
                    if (a[i + t] != b[i + t] || !a[i + t]) return str_order(a[i + t], b[i + t]);
                }
            }
            str_vector next = str_load(block + i + 16);
            x = str_load(a + i);
            str_vector same = str_same(x, str_load_u(b + i));
            if (bounded && n - i <= 16) {
                stop = str_zeros(str_min(same, x)) | 1u << (n - i);
                k = __builtin_ctz(stop);
                return k >= n - i ? 0 : str_order(a[i + k], b[i + k]);
            }
            if (str_zeros(str_min(same, next))) {
                if ((stop = str_zeros(str_min(same, x))) != 0) {
                    k = __builtin_ctz(stop);
                    return str_order(a[i + k], b[i + k]);
                }
                i += 16;
                break;
            }
            if (bounded && n - i - 16 <= 16 - m) {
                i += 16;
                break;
            }
        }
    }
    a += i;
    b += i;
    block += i;
    n -= i;
    // b ends within block, at a NUL or at its bound.
    x = str_load_u(a - m);
    stop = str_zeros(str_min(str_same(x, str_load(block)), x)) >> m;
    if (bounded && n < 16) stop |= 1u << n;
    k = __builtin_ctz(stop);
    return bounded && k >= n ? 0 : str_order(a[k], b[k]);
}

template <bool bounded>
STR_SSE2 [[gnu::always_inline]] static inline int compare_sse2(str_byte *a, str_byte *b, size_t n) {
    // strncmp's callers have both heads in their pages.
    str_vector x = bounded ? str_load_u(a) : head_block(a);
    str_vector y = bounded ? str_load_u(b) : head_block(b);
    unsigned stop = str_zeros(str_min(str_same(x, y), x));
    if (bounded && n <= 16) stop |= 1u << n;
    if (stop) {
        unsigned i = __builtin_ctz(stop);
        return bounded && i >= n ? 0 : str_order(a[i], b[i]);
    }
    return compare_rest<bounded>(a, b, n);
}

// A head that would cross into the next page is read from its aligned block, out of line, so
// that the common path needs no register beyond the three it is called with.
STR_SSE2 [[gnu::noinline]] static int strcmp_near_page_end(str_byte *a, str_byte *b) {
    return compare_sse2<false>(a, b, 0);
}

// -1, 0 or 1 as x is below, equal to or above y, with no branch on the bytes.
static inline int order_of(unsigned char x, unsigned char y) {
    return (x > y) - (x < y);
}

// Most heads lie in their pages: one test of the two addresses together clears most pairs,
// and only the others take the exact test of each. The order at the stop comes with no branch
// on the bytes, which a sort's comparisons would make the processor guess.
STR_SSE2 static int strcmp_sse2(str_byte *a, str_byte *b) {
    if (((str_address(a) | str_address(b)) & (str_page - 1)) > str_page - 16 &&
        (!str_head_in_page(a) || !str_head_in_page(b)))
        return strcmp_near_page_end(a, b);
    str_vector x = str_load_u(a);
    unsigned stop = str_zeros(str_min(str_same(x, str_load_u(b)), x));
    if (!stop) return compare_rest<false>(a, b, 0);
    unsigned i = __builtin_ctz(stop);
    return order_of(a[i], b[i]);
}

// Arrays that differ need hold no NUL, so the bytes past a difference may lie in a page that
// must not be touched: a head that would cross into the next page is compared a byte at a time
// (once for each string at most, since 16 bytes on it starts in that page).
STR_SSE2 static int strncmp_sse2(str_byte *a, str_byte *b, size_t n) {
    while (!str_head_in_page(a) || !str_head_in_page(b)) {
        for (unsigned i = 0; i < 16; ++i, ++a, ++b, --n) {
            if (!n) return 0;
            if (*a != *b || !*a) return str_order(*a, *b);
        }
    }
    return compare_sse2<true>(a, b, n);
}

static int strcmp_bytes(str_byte *p, str_byte *q) {
    for (; *p == *q; ++p, ++q)
        if (!*p) return 0;
    return str_order(*p, *q);
}

int strcmp(const char *a, const char *b) {
    str_byte *p = bytes(a), *q = bytes(b);
    // Sorted strings differ in their first byte in about a quarter of the comparisons; a shared
    // NUL goes on with the rest, most of which stop within their first 16 bytes.
    if (*p != *q) return str_order(*p, *q);
    return str_pick<strcmp_sse2, strcmp_bytes>(p, q);
}

extern "C" int strcoll(const char *a, const char *b) __attribute__((alias("strcmp")));

static int strncmp_bytes(str_byte *p, str_byte *q, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return str_order(p[i], q[i]);
        if (!p[i]) return 0;
    }
    return 0;
}

int strncmp(const char *a, const char *b, size_t n) {
    str_byte *p = bytes(a), *q = bytes(b);
    if (!n) return 0;
    if (*p != *q || !*p || n == 1) return str_order(*p, *q);
    return str_pick<strncmp_sse2, strncmp_bytes>(p, q, n);
}
