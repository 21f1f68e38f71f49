#include "stream.h"

// Everything but a plain store: the byte goes through fwrite, which decides when the buffer
// goes out. Kept out of line so that the store path needs no stack frame.
[[gnu::noinline]] static int put_through_fwrite(int c, FILE *s) {
    unsigned char byte = static_cast<unsigned char>(c);
    return fwrite(&byte, 1, 1, s) == 1 ? c : EOF;
}

// Stores directly only while more than two bytes of room are left (the fast path of the
// formatter needs two); a newline on a text stream is stored only when fully buffered.
int fputc(int c, FILE *stream) {
    stream->quick_bin = 0;
    char *cur = stream->cur;
    if (cur >= stream->buf_end - 2 || stream->buf_mode == _IONBF ||
        (static_cast<unsigned char>(c) == '\n' && stream->text_mode && stream->buf_mode != _IOFBF))
        return put_through_fwrite(c, stream);
    *cur = static_cast<char>(c);
    stream->cur = cur + 1;
    return c;
}

extern "C" int putc(int c, FILE *stream) __attribute__((alias("fputc")));

int putchar(int c) {
    return fputc(c, _io_stdout);
}
