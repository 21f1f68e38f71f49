// Comparisons that ignore case: velt's own through the upper-case table, POSIX's through the
// lower-case one. Both return the difference of the first pair of mapped bytes that differ.
#include <ctype.h>
#include <strings.h>
#include <velt/strings.h>

static inline int compare_mapped(const char *s1, const char *s2, size_t n, const short *map) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s1);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(s2);
    for (size_t i = 0; i < n; ++i) {
        int a = map[p[i]], b = map[q[i]];
        if (a != b) return a - b;
        if (!p[i]) return 0;
    }
    return 0;
}

int _util_caseless_ncmp(const char *s1, const char *s2, size_t n) {
    return compare_mapped(s1, s2, n, _ct_toupper);
}

extern "C" int velt_caseless_ncmp(const char *, const char *, size_t)
    __attribute__((alias("_util_caseless_ncmp")));

// As if both strings were made lower case and compared as bytes.
int strncasecmp(const char *s1, const char *s2, size_t n) {
    return compare_mapped(s1, s2, n, _ct_tolower);
}

int strcasecmp(const char *s1, const char *s2) {
    return compare_mapped(s1, s2, static_cast<size_t>(-1), _ct_tolower);
}
