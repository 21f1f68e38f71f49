#include "stream.h"

// Everything but a plain store: the byte goes through fwrite, which decides when the buffer
// goes out.
[[gnu::noinline]] static int put_through_fwrite(int c, FILE *s) {
    char byte = static_cast<char>(c);
    return _io_write_bytes(s, &byte, 1) == 1 ? c : EOF;
}

// A newline, or a byte that the store path cannot take. Where the store path would take it but
// for being a newline, a newline is stored like any other byte on a binary stream and on a
// fully buffered text stream; on a line-buffered text stream that was not repositioned it is
// stored and sends the line, exactly as the one-byte write would. Arguments in registers, so
// that putchar can jump here without a frame of its own.
[[gnu::noinline, gnu::regparm(2)]] static int put_special(int c, FILE *s) {
    if (s->writing && s->cur + 2 < s->buf_end && s->buf_mode != _IONBF) {
        if (!s->text_mode || s->buf_mode == _IOFBF) {
            *s->cur++ = '\n';
            return c;
        }
        if (!s->repositioned) {
            *s->cur++ = '\n';
            size_t dropped;
            return _io_flush_inline(s, 1, dropped) ? c : EOF;
        }
    }
    return put_through_fwrite(c, s);
}

// The byte store, and everything else out of line, so that the store path needs no stack frame
// and no saved register.
static inline int put(int c, FILE *stream) {
    return _io_store_byte(c, stream) ? c : put_special(c, stream);
}

int fputc(int c, FILE *stream) {
    return put(c, stream);
}

extern "C" int putc(int c, FILE *stream) __attribute__((alias("fputc")));

int putchar(int c) {
    return put(c, _io_stdout);
}
