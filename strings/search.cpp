// Lengths and searches: sixteen bytes at a time where the processor has SSE2, a word or a byte
// at a time on the older ones.
#include <string.h>
#include "word.h"

int _str_simd;

// Before any constructor, so that every call after start-up takes the vector code where the
// processor has it. Not const: clang would make the section read-only, and a read-only section
// beside the writable data puts code and data in one writable, executable segment.
static void ask() {
    unsigned a = 1, b, c, d;
    asm("cpuid" : "+a"(a), "=b"(b), "=c"(c), "=d"(d));
    _str_simd = 2 - ((d >> 26) & 1);
}
__attribute__((section(".preinit_array"), used)) static void (*ask_entry)() = ask;

// What the scans look for: block(v) is zero in the lanes of v that end the scan, line(p) tells
// whether any lane of the 64 bytes at p does.
template <class F> STR_SSE2 static inline bool str_line_of(F f, const unsigned char *p) {
    str_vector a = str_min(f.block(str_load(p)), f.block(str_load(p + 16)));
    str_vector b = str_min(f.block(str_load(p + 32)), f.block(str_load(p + 48)));
    return str_zeros(str_min(a, b));
}

struct str_nul {
    STR_SSE2 str_vector block(str_vector v) const { return v; }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};
struct str_byte {
    str_vector pattern;
    STR_SSE2 str_vector block(str_vector v) const { return v ^ pattern; }
    STR_SSE2 str_vector hits(const unsigned char *p) const {
        str_vector a = str_same(str_load(p), pattern) | str_same(str_load(p + 16), pattern);
        str_vector b = str_same(str_load(p + 32), pattern) | str_same(str_load(p + 48), pattern);
        return a | b;
    }
    STR_SSE2 bool line(const unsigned char *p) const { return str_mask(hits(p)); }
    // Two lines at once.
    STR_SSE2 bool line(const unsigned char *p, const unsigned char *q) const {
        return str_mask(hits(p) | hits(q));
    }
};
struct str_byte_or_nul {
    str_vector pattern;
    STR_SSE2 str_vector block(str_vector v) const { return str_min(v ^ pattern, v); }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};
struct str_other_byte {
    str_vector pattern;
    STR_SSE2 str_vector block(str_vector v) const { return str_same(v, pattern); }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};

// The first byte at or after s that ends the scan; when bounded, only among the n bytes from s
// on (null when none of them does), n being at least 1 and at most the room up to the top of
// memory. Every load is of an aligned block: a block at a time up to a 64-byte line, then whole
// lines, which never reach beyond the page of their first block, and once a line holds the
// byte, its blocks again.
template <bool bounded, class F>
STR_SSE2 [[gnu::always_inline]] static inline const char *first_of(const char *s, size_t n,
                                                                   F ends) {
    const unsigned char *p = str_block(s);
    unsigned skip = static_cast<unsigned>(str_address(s) & 15), i;
    unsigned m = str_zeros(ends.block(str_load(p))) >> skip << skip;
    size_t left = n + skip; // bytes from p to the bound
    if (m) goto found;
    if (bounded && left <= 16) return nullptr;
    left -= 16;
    for (p += 16; str_address(p) & 63; p += 16, left -= 16) {
        if ((m = str_zeros(ends.block(str_load(p)))) != 0) goto found;
        if (bounded && left <= 16) return nullptr;
    }
    if (bounded) {
        // whole lines while more than one line is left
        const unsigned char *start = p, *last = p + ((left - 1) & ~size_t(63));
        while (p != last && !ends.line(p)) p += 64;
        left -= p - start;
    } else {
        while (!ends.line(p)) p += 64;
    }
    for (;; p += 16, left -= 16) {
        if ((m = str_zeros(ends.block(str_load(p)))) != 0) goto found;
        if (bounded && left <= 16) return nullptr;
    }
found:
    i = __builtin_ctz(m);
    return !bounded || i < left ? reinterpret_cast<const char *>(p + i) : nullptr;
}

// A block at a time; lanes of the first block that lie before s are shifted out.
STR_SSE2 static size_t strlen_sse2(const char *s) {
    const unsigned char *p = str_block(s);
    unsigned m = str_zeros(str_load(p)) >> (str_address(s) & 15);
    if (m) return __builtin_ctz(m);
    do p += 16;
    while (!(m = str_zeros(str_load(p))));
    return reinterpret_cast<const char *>(p) + __builtin_ctz(m) - s;
}

// A bound beyond the top of the address space (a large precision of %.*s, say) can only be met
// by finding the byte first: no object reaches past the top.
static inline size_t clamp(const char *s, size_t n) {
    return n > 0 - str_address(s) ? 0 - str_address(s) : n;
}

STR_SSE2 static void *memchr_sse2(const char *s, int c, size_t n) {
    if (!n) return nullptr;
    return const_cast<char *>(first_of<true>(s, clamp(s, n), str_byte{str_splat(c)}));
}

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

STR_SSE2 static size_t strcspn_sse2(const char *s, int c) {
    return first_of<false>(s, 0, str_byte_or_nul{str_splat(c)}) - s;
}

STR_SSE2 static size_t strspn_sse2(const char *s, int c) {
    return first_of<false>(s, 0, str_other_byte{str_splat(c)}) - s;
}

// The bytes of the first word that lie before p are made 0xff, so that neither they nor a
// borrow from them can look like a zero.
static inline unsigned head_word(const void *p) {
    unsigned before = (str_address(p) & 3) * 8;
    return *str_word_of(p) | ((1u << before) - 1);
}

static size_t strlen_words(const char *s) {
    const str_word *w = str_word_of(s);
    unsigned mask = str_zero_bytes(head_word(s));
    while (!mask) {
        ++w;
        mask = str_zero_bytes(*w);
    }
    return reinterpret_cast<const char *>(w) + str_first_byte(mask) - s;
}

size_t strlen(const char *s) {
    return str_pick<strlen_sse2, strlen_words>(s);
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

// The first byte equal to the low byte of c, which is not 0, or the terminating NUL.
static const char *find_bytes(const char *s, int c) {
    char b = static_cast<char>(c);
    while (*s && *s != b) ++s;
    return s;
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

static size_t strcspn_bytes(const char *s, int c) {
    return find_bytes(s, c) - s;
}

static size_t strspn_bytes(const char *s, int c) {
    const char *p = s;
    while (*p == static_cast<char>(c)) ++p;
    return p - s;
}

// Sets of two or three bytes. For strspn the lanes that end the run are those equal to none of
// them, for strcspn those equal to one of them or to NUL.
template <int k> struct str_set {
    str_vector a, b, c;
    STR_SSE2 explicit str_set(const char *set)
        : a(str_splat(set[0])), b(str_splat(set[1])), c(k > 2 ? str_splat(set[2]) : a) {}
};
template <int k> struct str_in_set : str_set<k> {
    using str_set<k>::str_set;
    STR_SSE2 str_vector block(str_vector v) const {
        str_vector hits = str_same(v, this->a) | str_same(v, this->b);
        return k > 2 ? hits | str_same(v, this->c) : hits;
    }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};
template <int k> struct str_in_set_or_nul : str_set<k> {
    using str_set<k>::str_set;
    STR_SSE2 str_vector block(str_vector v) const {
        str_vector ends = str_min(str_min(v ^ this->a, v ^ this->b), v);
        return k > 2 ? str_min(ends, v ^ this->c) : ends;
    }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};

STR_SSE2 static size_t strspn_two_sse2(const char *s, const char *set) {
    return first_of<false>(s, 0, str_in_set<2>(set)) - s;
}

STR_SSE2 static size_t strspn_three_sse2(const char *s, const char *set) {
    return first_of<false>(s, 0, str_in_set<3>(set)) - s;
}

STR_SSE2 static size_t strcspn_two_sse2(const char *s, const char *set) {
    return first_of<false>(s, 0, str_in_set_or_nul<2>(set)) - s;
}

STR_SSE2 static size_t strcspn_three_sse2(const char *s, const char *set) {
    return first_of<false>(s, 0, str_in_set_or_nul<3>(set)) - s;
}

// The length of the leading run of s whose bytes are in set (accept) or are not in it; the NUL
// always ends the run. A table marks the bytes that end it.
static size_t span_table(const char *s, const char *set, bool accept) {
    unsigned char ends[256];
    memset(ends, accept, sizeof ends);
    for (const unsigned char *q = reinterpret_cast<const unsigned char *>(set); *q; ++q)
        ends[*q] = !accept;
    ends[0] = 1;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    for (;; p += 4) {
        if (ends[p[0]]) break;
        if (ends[p[1]]) return p + 1 - reinterpret_cast<const unsigned char *>(s);
        if (ends[p[2]]) return p + 2 - reinterpret_cast<const unsigned char *>(s);
        if (ends[p[3]]) return p + 3 - reinterpret_cast<const unsigned char *>(s);
    }
    return p - reinterpret_cast<const unsigned char *>(s);
}

static size_t strspn_table(const char *s, const char *set) {
    return span_table(s, set, true);
}

static size_t strcspn_table(const char *s, const char *set) {
    return span_table(s, set, false);
}

// Sets of up to three bytes are scanned for as bytes are.
[[gnu::always_inline]] static inline size_t span(const char *s, const char *set, bool accept) {
    if (!set[0]) return accept ? 0 : strlen(s);
    if (!set[1]) {
        int c = static_cast<unsigned char>(set[0]);
        return accept ? str_pick<strspn_sse2, strspn_bytes>(s, c)
                      : str_pick<strcspn_sse2, strcspn_bytes>(s, c);
    }
    if (!set[2])
        return accept ? str_pick<strspn_two_sse2, strspn_table>(s, set)
                      : str_pick<strcspn_two_sse2, strcspn_table>(s, set);
    if (!set[3])
        return accept ? str_pick<strspn_three_sse2, strspn_table>(s, set)
                      : str_pick<strcspn_three_sse2, strcspn_table>(s, set);
    return span_table(s, set, accept);
}

size_t strcspn(const char *s, const char *reject) {
    return span(s, reject, false);
}

size_t strspn(const char *s, const char *accept) {
    return span(s, accept, true);
}

char *strpbrk(const char *s, const char *accept) {
    s += strcspn(s, accept);
    return *s ? const_cast<char *>(s) : nullptr;
}

// The largest suffix of x[0, m) in the order that less gives, as Crochemore and Perrin find it:
// returns where it starts and sets per to its period.
template <bool less> static size_t largest_suffix(const unsigned char *x, size_t m, size_t &per) {
    size_t start = 0, j = 1, k = 0; // x[start + k] is held against x[j + k]
    per = 1;
    while (j + k < m) {
        unsigned char a = x[j + k], b = x[start + k];
        if (a == b) {
            if (++k == per) {
                j += per;
                k = 0;
            }
        } else if (less ? a < b : a > b) {
            j += k + 1;
            k = 0;
            per = j - start;
        } else {
            start = j++;
            k = 0;
            per = 1;
        }
    }
    return start;
}

// Two-way matching (Crochemore and Perrin) of the m-byte needle x in the string h: time linear in
// both, a constant amount of memory. The needle is cut at a critical point l; each window of h
// compares the right part forward and then the left part backward, and a mismatch shifts the window
// by the distance that the factorisation proves safe. Bytes of h are read only up to its NUL: a
// window is looked at only once memchr has found no NUL below its end.
char *_str_two_way(const char *hay, const char *sub, size_t m) {
    const unsigned char *h = reinterpret_cast<const unsigned char *>(hay);
    const unsigned char *x = reinterpret_cast<const unsigned char *>(sub);
    size_t p1, p2;
    size_t s1 = largest_suffix<true>(x, m, p1), s2 = largest_suffix<false>(x, m, p2);
    size_t l = s1 > s2 ? s1 : s2, per = s1 > s2 ? p1 : p2;
    // Periodic needles remember how much of the left part the last shift kept matched.
    bool periodic = memcmp(x, x + per, l) == 0;
    if (!periodic) per = (l > m - l ? l : m - l) + 1;
    size_t known = 0, j = 0, kept = 0; // no NUL lies in h[0, known)
    for (;;) {
        if (j + m > known) {
            size_t want = j + m - known + 256;
            const void *nul = memchr(h + known, 0, want);
            if (nul) {
                known = static_cast<const unsigned char *>(nul) - h;
                if (j + m > known) return nullptr;
            } else {
                known += want;
            }
        }
        size_t i = l > kept ? l : kept;
        while (i < m && x[i] == h[j + i]) ++i;
        if (i < m) {
            j += i - l + 1;
            kept = 0;
            continue;
        }
        size_t k = l;
        while (k > kept && x[k - 1] == h[j + k - 1]) --k;
        if (k <= kept) return const_cast<char *>(reinterpret_cast<const char *>(h + j));
        j += per;
        if (periodic) kept = m - per;
    }
}

// Candidates are checked byte by byte, which is quickest for the needles that programs look
// for; once the checks have cost more than twice the bytes passed (and a little), the rest of
// the search goes two-way, so that no input takes more than linear time. Whether the needle
// stands at p, of which the first k bytes are known to match:
static inline bool stands_at(const char *p, const char *sub, size_t k, size_t &cost) {
    while (sub[k] && p[k] == sub[k]) ++k;
    cost += k;
    return !sub[k];
}

static inline bool too_costly(size_t cost, const char *p, const char *start) {
    return cost > 2 * static_cast<size_t>(p - start) + 256;
}

// Candidates are the places of the needle's first two bytes, found a block at a time: bit k
// of hits marks a first byte in lane k - 1 (lane 15 of the block before for k = 0) followed by
// the second in lane k. Blocks are loaded aligned, the next only while no NUL has been seen.
STR_SSE2 static char *strstr_sse2(const char *s, const char *sub) {
    const char *start = s;
    str_vector first = str_splat(sub[0]), second = str_splat(sub[1]);
    const unsigned char *p = str_block(s);
    unsigned skip = static_cast<unsigned>(str_address(s) & 15), carry = 0;
    size_t cost = 0;
    for (str_vector v = str_load(p);; v = str_load(p += 16)) {
        unsigned ends = str_zeros(v) >> skip << skip;
        unsigned ones = str_mask(str_same(v, first)) >> skip << skip;
        unsigned hits = ((ones << 1) | carry) & str_mask(str_same(v, second));
        carry = ones >> 15;
        skip = 0;
        for (; hits; hits &= hits - 1) {
            unsigned k = __builtin_ctz(hits);
            if (ends & ((1u << k) - 1)) return nullptr;
            const char *at = reinterpret_cast<const char *>(p) + k - 1;
            if (stands_at(at, sub, 2, cost)) return const_cast<char *>(at);
            if (too_costly(cost, at, start)) return _str_two_way(at + 1, sub, strlen(sub));
        }
        if (ends) return nullptr;
    }
}

static char *strstr_bytes(const char *s, const char *sub) {
    const char *start = s;
    size_t cost = 0;
    for (; (s = strchr(s, *sub)) != nullptr; ++s) {
        if (stands_at(s, sub, 1, cost)) return const_cast<char *>(s);
        if (too_costly(cost, s, start)) return _str_two_way(s + 1, sub, strlen(sub));
    }
    return nullptr;
}

char *strstr(const char *s, const char *sub) {
    if (!*sub) return const_cast<char *>(s);
    if (!sub[1]) return strchr(s, *sub);
    return str_pick<strstr_sse2, strstr_bytes>(s, sub);
}
