// The first place of one string in another: candidates found sixteen bytes at a time and checked
// byte by byte, and two-way matching once the checks cost too much.
#include <string.h>
#include "scan.h"
#include "twoway.h"

// A NUL among the n bytes from p, for the two-way search.
static const unsigned char *nul_byte(const unsigned char *p, size_t n) {
    return static_cast<const unsigned char *>(memchr(p, 0, n));
}

char *_str_two_way(const char *h, const char *x, size_t m) {
    const unsigned char *at = str_two_way(reinterpret_cast<const unsigned char *>(h),
                                          reinterpret_cast<const unsigned char *>(x), m, nul_byte);
    return const_cast<char *>(reinterpret_cast<const char *>(at));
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
