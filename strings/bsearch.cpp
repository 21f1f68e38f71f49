// Binary search: the comparison takes the array element first and the key second.
#include <stdlib.h>

void *bsearch(const void *key, const void *base, size_t nmemb, size_t size,
              int (*compar)(const void *, const void *)) {
    const char *start = static_cast<const char *>(base);
    for (size_t n = nmemb; n;) {
        const char *mid = start + n / 2 * size;
        int r = compar(mid, key);
        if (r == 0) return const_cast<char *>(mid);
        if (r < 0) {
            start = mid + size;
            n -= n / 2 + 1;
        } else {
            n /= 2;
        }
    }
    return nullptr;
}
