// The runs of characters in or out of a set: strspn, strcspn and strpbrk.
#include <string.h>
#include "scan.h"

STR_SSE2 static size_t strcspn_sse2(const char *s, int c) {
    return first_of<false>(s, 0, str_byte_or_nul{str_splat(c)}) - s;
}

STR_SSE2 static size_t strspn_sse2(const char *s, int c) {
    return first_of<false>(s, 0, str_other_byte{str_splat(c)}) - s;
}

static size_t strcspn_bytes(const char *s, int c) {
    return find_bytes(s, c) - s;
}

static size_t strspn_bytes(const char *s, int c) {
    const char *p = s;
    while (*p == static_cast<char>(c)) ++p;
    return p - s;
}

// Sets of two to four bytes. For strspn the lanes that end the run are those equal to none of
// them, for strcspn those equal to one of them or to NUL.
template <int k> struct str_set {
    str_vector a, b, c, d;
    STR_SSE2 explicit str_set(const char *set)
        : a(str_splat(set[0])), b(str_splat(set[1])), c(k > 2 ? str_splat(set[2]) : a),
          d(k > 3 ? str_splat(set[3]) : a) {}
};
template <int k> struct str_in_set : str_set<k> {
    using str_set<k>::str_set;
    STR_SSE2 str_vector block(str_vector v) const {
        str_vector hits = str_same(v, this->a) | str_same(v, this->b);
        if (k > 2) hits |= str_same(v, this->c);
        if (k > 3) hits |= str_same(v, this->d);
        return hits;
    }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};
template <int k> struct str_in_set_or_nul : str_set<k> {
    using str_set<k>::str_set;
    STR_SSE2 str_vector block(str_vector v) const {
        str_vector ends = str_min(str_min(v ^ this->a, v ^ this->b), v);
        if (k > 2) ends = str_min(ends, v ^ this->c);
        if (k > 3) ends = str_min(ends, v ^ this->d);
        return ends;
    }
    STR_SSE2 bool line(const unsigned char *p) const { return str_line_of(*this, p); }
};

template <int k> STR_SSE2 static size_t strspn_set_sse2(const char *s, const char *set) {
    return first_of<false>(s, 0, str_in_set<k>(set)) - s;
}

template <int k> STR_SSE2 static size_t strcspn_set_sse2(const char *s, const char *set) {
    return first_of<false>(s, 0, str_in_set_or_nul<k>(set)) - s;
}

using str_bytes = const unsigned char *;

// The rest of a long run, through a table that marks the bytes that end it: one load a byte.
[[gnu::noinline]] static size_t span_table(const char *s, str_bytes p, const char *set,
                                           bool accept) {
    unsigned char ends[256];
    memset(ends, accept, sizeof ends);
    for (str_bytes q = reinterpret_cast<str_bytes>(set); *q; ++q) ends[*q] = !accept;
    ends[0] = 1;
    for (;; p += 4) {
        if (ends[p[0]]) break;
        if (ends[p[1]]) return p + 1 - reinterpret_cast<str_bytes>(s);
        if (ends[p[2]]) return p + 2 - reinterpret_cast<str_bytes>(s);
        if (ends[p[3]]) return p + 3 - reinterpret_cast<str_bytes>(s);
    }
    return p - reinterpret_cast<str_bytes>(s);
}

// The length of the leading run of s whose bytes are in set (accept) or are not in it; the NUL
// always ends the run. Most runs are short (the words of a line), so a set of 32 bytes, a bit
// for each byte value, is all that is made for them; a run that goes on past 64 bytes is
// finished through a table of 256, which costs more to make and less to read.
template <bool accept> static size_t span_bits(const char *s, const char *set) {
    unsigned bits[8] = {};
    for (str_bytes q = reinterpret_cast<str_bytes>(set); *q; ++q) bits[*q >> 5] |= 1u << (*q & 31);
    if (!accept) bits[0] |= 1;
    str_bytes p = reinterpret_cast<str_bytes>(s);
    for (str_bytes end = p + 64; p != end; ++p)
        if (((bits[*p >> 5] >> (*p & 31)) & 1) != accept) return p - reinterpret_cast<str_bytes>(s);
    return span_table(s, p, set, accept);
}

// Sets of five to sixteen bytes: the set in one vector, each byte of s held against all of it at
// once, and again a run that goes on past 64 bytes finished through the table. The set is
// loaded only when its 16 bytes lie in the page of its first; valid marks its lanes, which end
// at its NUL (that byte is read only when the first 16 hold none).
template <bool accept> STR_SSE2 static size_t span_vector(const char *s, const char *set) {
    if ((str_address(set) & (str_page - 1)) > str_page - 16) return span_bits<accept>(s, set);
    str_vector v = str_load_u(set);
    unsigned ends = str_zeros(v);
    unsigned valid = ends ? (ends & (0 - ends)) - 1 : set[16] ? 0 : 0xffff;
    if (!valid) return span_bits<accept>(s, set);
    str_bytes p = reinterpret_cast<str_bytes>(s);
    for (str_bytes end = p + 64; p != end; ++p) {
        bool in = str_mask(str_same(str_splat(*p), v)) & valid;
        if (accept ? !in : in || !*p) return p - reinterpret_cast<str_bytes>(s);
    }
    return span_table(s, p, set, accept);
}

// Sets of up to four bytes are scanned for as bytes are.
template <bool accept>
[[gnu::always_inline]] static inline size_t span(const char *s, const char *set) {
    if (!set[0]) return accept ? 0 : strlen(s);
    if (!set[1]) {
        int c = static_cast<unsigned char>(set[0]);
        return accept ? str_pick<strspn_sse2, strspn_bytes>(s, c)
                      : str_pick<strcspn_sse2, strcspn_bytes>(s, c);
    }
    if (!set[2])
        return accept ? str_pick<strspn_set_sse2<2>, span_bits<true>>(s, set)
                      : str_pick<strcspn_set_sse2<2>, span_bits<false>>(s, set);
    if (!set[3])
        return accept ? str_pick<strspn_set_sse2<3>, span_bits<true>>(s, set)
                      : str_pick<strcspn_set_sse2<3>, span_bits<false>>(s, set);
    if (!set[4])
        return accept ? str_pick<strspn_set_sse2<4>, span_bits<true>>(s, set)
                      : str_pick<strcspn_set_sse2<4>, span_bits<false>>(s, set);
    return str_pick<span_vector<accept>, span_bits<accept>>(s, set);
}

size_t strcspn(const char *s, const char *reject) {
    return span<false>(s, reject);
}

size_t strspn(const char *s, const char *accept) {
    return span<true>(s, accept);
}

char *strpbrk(const char *s, const char *accept) {
    s += strcspn(s, accept);
    return *s ? const_cast<char *>(s) : nullptr;
}
