// Sorting by partition around the middle element, which is followed by its position instead
// of being copied, so that no element buffer is needed.
#include <stddef.h>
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

// Fixed is the element size when it is known here (0 when it is not), so that the commonest
// one, a word, is exchanged without a loop.
template <size_t Fixed> void sort(char *base, size_t nmemb, size_t size, compare_fn compar) {
    if (Fixed) size = Fixed;
    while (nmemb > 1) {
        char *i = base, *j = base + (nmemb - 1) * size;
        char *p = base + (nmemb - 1) / 2 * size;
        // A consistent comparison stops each scan at its bound at the latest: the pivot on the
        // first pass; afterwards, for i the element just exchanged into place behind j, and for
        // j the last element that i passed (or the one exchanged behind it). The bound is
        // compared like any element, so such a comparison makes the calls it would make
        // without it; any other comparison is stopped there too, which keeps both scans within
        // the array and both parts smaller than the whole.
        while (compar(p, i) > 0 && i != p) i += size;
        while (compar(p, j) < 0 && j != p) j -= size;
        while (i < j) {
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
            while (compar(p, i) > 0 && i != j + size) i += size;
            while (compar(p, j) < 0 && j != i - size) j -= size;
        }
        // The left part ends at j; recursing into the smaller part keeps the depth below 32.
        size_t left = static_cast<size_t>(j - base) / size + 1, right = nmemb - left;
        if (left < right) {
            sort<Fixed>(base, left, size, compar);
            base += left * size;
            nmemb = right;
        } else {
            sort<Fixed>(base + left * size, right, size, compar);
            nmemb = left;
        }
    }
}

} // namespace

// Elements of no size all lie at one address, so there is nothing to order.
void qsort(void *base, size_t nmemb, size_t size, compare_fn compar) {
    if (size == 0) return;
    if (size == 4)
        sort<4>(static_cast<char *>(base), nmemb, size, compar);
    else
        sort<0>(static_cast<char *>(base), nmemb, size, compar);
}
