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
