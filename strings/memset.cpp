/*
 * Short fills go bytewise; longer ones align, then store words and a tail.
 */
#include <string.h>

void *memset(void *s, int c, size_t n) {
    char *d = static_cast<char *>(s);
    unsigned char b = static_cast<unsigned char>(c);
    if (n < 16) {
        while (n--) *d++ = static_cast<char>(b);
        return s;
    }
    // Takes at most three of 16 or more bytes, so n cannot wrap.
    for (; reinterpret_cast<unsigned long>(d) & 3; --n) *d++ = static_cast<char>(b);
    size_t words = n >> 2;
    n &= 3;
    // Multiplying repeats the byte: 0xAB gives 0xABABABAB.
    asm volatile("rep stosl" : "+D"(d), "+c"(words) : "a"(b * 0x01010101u) : "memory");
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(b) : "memory");
    return s;
}
