// Two-way string matching, for strstr and wcsstr.
#pragma once

#include <string.h>

// The largest suffix of x[0, m) in the order that less gives, as Crochemore and Perrin find it:
// returns where it starts and sets per to its period.
template <bool less, class T>
static inline size_t str_largest_suffix(const T *x, size_t m, size_t &per) {
    size_t start = 0, j = 1, k = 0; // x[start + k] is held against x[j + k]
    per = 1;
    while (j + k < m) {
        T a = x[j + k], b = x[start + k];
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

// Two-way matching (Crochemore and Perrin) of the needle x[0, m), m at least 2 and no element 0,
// in the string h, of bytes or of wide characters: time linear in both, a constant amount of
// memory. The needle is cut at a critical point l; each window of h compares the right part
// forward and then the left part backward, and a mismatch shifts the window by the distance that
// the factorisation proves safe. Elements of h are read only up to its terminating 0: a window is
// looked at only once nul(p, n), the first 0 among the n elements from p or null, has found none
// below its end.
template <class T, class F>
static inline const T *str_two_way(const T *h, const T *x, size_t m, F nul) {
    size_t p1, p2;
    size_t s1 = str_largest_suffix<true>(x, m, p1), s2 = str_largest_suffix<false>(x, m, p2);
    size_t l = s1 > s2 ? s1 : s2, per = s1 > s2 ? p1 : p2;
    // Periodic needles remember how much of the left part the last shift kept matched.
    bool periodic = memcmp(x, x + per, l * sizeof(T)) == 0;
    if (!periodic) per = (l > m - l ? l : m - l) + 1;
    size_t known = 0, j = 0, kept = 0; // no NUL lies in h[0, known)
    for (;;) {
        if (j + m > known) {
            size_t want = j + m - known + 256;
            const T *end = nul(h + known, want);
            if (end) {
                known = end - h;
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
        if (k <= kept) return h + j;
        j += per;
        if (periodic) kept = m - per;
    }
}
