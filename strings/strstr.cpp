// The first place of one string in another: candidates found sixteen bytes at a time and checked
// byte by byte, and two-way matching once the checks cost too much.
#include <string.h>
#include "scan.h"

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
