#include "stream.h"

static int put_through_fwrite(int c, FILE *s) {
    unsigned char byte = static_cast<unsigned char>(c);
    return fwrite(&byte, 1, 1, s) == 1 ? c : EOF;
}

// Stores directly only while more than two bytes of room are left (the fast path of the
// formatter needs two); otherwise fwrite decides when the buffer goes out.
int fputc(int c, FILE *stream) {
    stream->quick_bin = 0;
    if (stream->cur >= stream->buf_end - 2 || stream->buf_mode == _IONBF)
        return put_through_fwrite(c, stream);
    if (stream->text_mode && static_cast<unsigned char>(c) == '\n') {
        if (stream->buf_mode != _IOFBF) return put_through_fwrite(c, stream);
        *stream->cur++ = '\n';
        return c;
    }
    *stream->cur++ = static_cast<char>(c);
    return c;
}

extern "C" int putc(int c, FILE *stream) __attribute__((alias("fputc")));

int putchar(int c) { return fputc(c, stdout); }
