#include <string.h>
#include "stream.h"

// The string is one item: a partly written string is a failure. Weak: a program that reads
// carries the one-pass fputs beside the streams' scans (vector.cpp) in place of this one.
[[gnu::weak]] int fputs(const char *s, FILE *stream) {
    size_t n = strlen(s);
    return _io_write_bytes(stream, s, n) == n ? 0 : EOF;
}

// The newline goes the way _io_fast_putc sends one, to fputc and from there to the one-byte
// write, with the same marks on the stream; the write is called here directly, so that a
// program that writes only lines carries no character path.
int puts(const char *s) {
    FILE *out = _io_stdout;
    if (fputs(s, out)) return EOF;
    out->put_char = '\n';
    out->quick_text = 0;
    return _io_write_bytes(out, "\n", 1) == 1 ? '\n' : EOF;
}
