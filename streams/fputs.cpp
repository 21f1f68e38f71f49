#include <string.h>
#include "stream.h"

// The string is one item: a partly written string is a failure.
int fputs(const char *s, FILE *stream) {
    size_t n = strlen(s);
    return _io_write_bytes(stream, s, n) == n ? 0 : EOF;
}

int puts(const char *s) {
    FILE *out = _io_stdout;
    if (fputs(s, out)) return EOF;
    return _io_fast_putc('\n', out);
}
