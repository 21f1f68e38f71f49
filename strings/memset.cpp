#include <string.h>

void *memset(void *s, int c, size_t n) {
    char *d = static_cast<char *>(s);
    if (n < 16) {
        while (n--) *d++ = static_cast<char>(c);
        return s;
    }
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
    return s;
}
