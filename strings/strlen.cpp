// The length of a string: sixteen bytes at a time where the processor has SSE2, a word at a
// time on the older ones.
#include <string.h>
#include "scan.h"

size_t strlen(const char *s) {
    return str_pick<strlen_sse2, strlen_words>(s);
}
