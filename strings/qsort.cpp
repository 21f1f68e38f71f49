// Sorting by partition around the middle element, which is followed by its position instead
// of being copied, so that no element buffer is needed.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

namespace {

using compare_fn = int (*)(const void *, const void *);

// The two elements are always distinct, so exchanging them a word at a time moves exactly the
// bytes that a byte-by-byte exchange would. The processor takes words at any address. One
// offset, counting up to zero from below both ends, indexes both elements.
inline void exchange(char *a, char *b, size_t size) {
    size_t words = size & ~size_t{3};
    char *a_end = a + words, *b_end = b + words;
    for (ptrdiff_t k = -static_cast<ptrdiff_t>(words); k; k += 4) {
        unsigned x, y;
        __builtin_memcpy(&x, a_end + k, 4);
        __builtin_memcpy(&y, b_end + k, 4);
        __builtin_memcpy(a_end + k, &y, 4);
        __builtin_memcpy(b_end + k, &x, 4);
    }
    for (size &= 3; size; --size, ++a_end, ++b_end) {
        char t = *a_end;
        *a_end = *b_end;
        *b_end = t;
    }
}

inline void exchange_word(char *a, char *b) {
    unsigned x, y;
    __builtin_memcpy(&x, a, 4);
    __builtin_memcpy(&y, b, 4);
    __builtin_memcpy(a, &y, 4);
    __builtin_memcpy(b, &x, 4);
}

// The element off bytes from e, reckoned in plain numbers: the compiler then computes each
// of them into a scratch register for its call instead of keeping it live across the call,
// which leaves the preserved registers to the pivot, the comparison and both scans.
inline const void *at(const char *e, size_t off) {
    return reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(e) + off);
}

// The scans: i moves up over the elements that the pivot exceeds, j down over those that
// exceed it. Each stops at the end of the part at the latest, once that has been compared;
// while i is at most stop (j above it), three elements at a time are compared without a look
// at the end. Three from i may end at the end itself, which leaves i just past it.
template <size_t Fixed>
inline char *up(char *i, uintptr_t stop, char *end, const char *p, size_t size, compare_fn compar) {
    if (Fixed) size = Fixed;
    while (reinterpret_cast<uintptr_t>(i) <= stop) {
        size_t k;
        if (compar(p, i) <= 0) return i;
        if (compar(p, at(i, size)) <= 0)
            k = 1;
        else if (compar(p, at(i, 2 * size)) <= 0)
            k = 2;
        else {
            i += 3 * size;
            continue;
        }
        return i + k * size;
    }
    for (; i < end; i += size)
        if (compar(p, i) <= 0) return i;
    if (i == end) compar(p, i);
    return end;
}

template <size_t Fixed>
inline char *down(char *j, uintptr_t stop, char *end, const char *p, size_t size,
                  compare_fn compar) {
    if (Fixed) size = Fixed;
    while (reinterpret_cast<uintptr_t>(j) > stop) {
        size_t k;
        if (compar(p, j) >= 0) return j;
        if (compar(p, at(j, -size)) >= 0)
            k = 1;
        else if (compar(p, at(j, -2 * size)) >= 0)
            k = 2;
        else {
            j -= 3 * size;
            continue;
        }
        return j - k * size;
    }
    for (; j != end; j -= size)
        if (compar(p, j) >= 0) return j;
    compar(p, j);
    return j;
}

// Two elements take the calls that the partition below makes of them.
template <size_t Fixed> inline void pair(char *base, size_t size, compare_fn compar) {
    if (Fixed) size = Fixed;
    char *second = base + size;
    compar(base, base);
    if (compar(base, second) < 0) {
        compar(base, base);
        return;
    }
    if (Fixed == 4)
        exchange_word(base, second);
    else
        exchange(base, second, size);
    compar(second, second);
    compar(second, base);
}

// Fixed is the element size when it is known here (0 when it is not), so that the commonest
// one, a word, is exchanged without a loop. nmemb is at least 2.
template <size_t Fixed> void sort(char *base, size_t nmemb, size_t size, compare_fn compar) {
    if (Fixed) size = Fixed;
    while (nmemb > 2) {
        size_t span = (nmemb - 1) * size;
        char *i = base, *j = base + span, *last = j;
        char *p = base + (nmemb - 1) / 2 * size;
        // Three elements from i up lie in the part while i is at most up_stop; three from j
        // down and one more below them while j is above down_stop, so that j never leaves
        // the part. Both hold for n of 3 or more.
        uintptr_t up_stop = reinterpret_cast<uintptr_t>(last) - 2 * size;
        uintptr_t down_stop = reinterpret_cast<uintptr_t>(base) + 2 * size;
        // A consistent comparison stops i at the pivot at the latest on the first pass, and
        // afterwards at the element just exchanged into place behind j; j likewise, so it
        // makes the calls it would make if the scans looked at no bound. Any other
        // comparison is stopped at the ends of the part, which keeps the scans within it.
        for (;;) {
            i = up<Fixed>(i, up_stop, last, p, size, compar);
            j = down<Fixed>(j, down_stop, base, p, size, compar);
            if (i >= j) break;
            if (Fixed == 4)
                exchange_word(i, j);
            else
                exchange(i, j, size);
            if (p == i)
                p = j;
            else if (p == j)
                p = i;
            i += size;
            j -= size;
        }
        // The left part ends at j; only a comparison that is no order leaves it the whole.
        if (j == last) j -= size;
        // Recursing into the smaller part keeps the depth below 32.
        size_t left = static_cast<size_t>(j - base) / size + 1, right = nmemb - left;
        char *part = base;
        size_t count = left;
        if (left < right) {
            base += left * size;
            nmemb = right;
        } else {
            part = base + left * size;
            count = right;
            nmemb = left;
        }
        if (count == 2)
            pair<Fixed>(part, size, compar);
        else if (count > 2)
            sort<Fixed>(part, count, size, compar);
    }
    if (nmemb == 2) pair<Fixed>(base, size, compar);
}

} // namespace

// Elements of no size all lie at one address, so there is nothing to order.
void qsort(void *base, size_t nmemb, size_t size, compare_fn compar) {
    if (size == 0 || nmemb < 2) return;
    if (size == 4)
        sort<4>(static_cast<char *>(base), nmemb, size, compar);
    else
        sort<0>(static_cast<char *>(base), nmemb, size, compar);
}
