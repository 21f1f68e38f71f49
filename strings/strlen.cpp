// The length of a string: sixteen bytes at a time where the processor has SSE2, a word at a
// time on the older ones.
#include <string.h>
#include "scan.h"

size_t strlen(const char *s) {
    return str_pick<strlen_sse2, strlen_words>(s);
}

// memchr reads no block beyond the one that holds the NUL, so a bound past the end of the
// string is safe.
size_t strnlen(const char *s, size_t n) {
    const char *end = static_cast<const char *>(memchr(s, 0, n));
    return end ? end - s : n;
}
