// Whether the processor has SSE2, asked once at start-up; every string function with vector
// code chooses by it (velt/strings.h).
#include <velt/strings.h>

int _str_simd;

// Before any constructor, so that every call after start-up takes the vector code where the
// processor has it. Not const: clang would make the section read-only, and a read-only section
// beside the writable data puts code and data in one writable, executable segment.
static void ask() {
    unsigned a = 1, b, c, d;
    asm("cpuid" : "+a"(a), "=b"(b), "=c"(c), "=d"(d));
    _str_simd = 2 - ((d >> 26) & 1);
}
__attribute__((section(".preinit_array"), used)) static void (*ask_entry)() = ask;
