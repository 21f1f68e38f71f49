// What the scans share: the first byte that ends a scan, found a block or a 64-byte line at a
// time, and the lengths of strings, which more than one family needs.
#pragma once

#include "word.h"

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
STR_SSE2 static inline size_t strlen_sse2(const char *s) {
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

// The bytes of the first word that lie before p are made 0xff, so that neither they nor a
// borrow from them can look like a zero.
static inline unsigned head_word(const void *p) {
    unsigned before = (str_address(p) & 3) * 8;
    return *str_word_of(p) | ((1u << before) - 1);
}

static inline size_t strlen_words(const char *s) {
    const str_word *w = str_word_of(s);
    unsigned mask = str_zero_bytes(head_word(s));
    while (!mask) {
        ++w;
        mask = str_zero_bytes(*w);
    }
    return reinterpret_cast<const char *>(w) + str_first_byte(mask) - s;
}

// The first byte equal to the low byte of c, which is not 0, or the terminating NUL.
static inline const char *find_bytes(const char *s, int c) {
    char b = static_cast<char>(c);
    while (*s && *s != b) ++s;
    return s;
}
