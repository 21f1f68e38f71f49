// Comparison that ignores case: bytes are compared through the upper-case table.
#include <ctype.h>
#include <velt/strings.h>

int _util_caseless_ncmp(const char *s1, const char *s2, size_t n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s1);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(s2);
    for (size_t i = 0; i < n; ++i) {
        int a = _ct_toupper[p[i]], b = _ct_toupper[q[i]];
        if (a != b) return a - b;
        if (!p[i]) return 0;
    }
    return 0;
}

extern "C" int velt_caseless_ncmp(const char *, const char *, size_t)
    __attribute__((alias("_util_caseless_ncmp")));
