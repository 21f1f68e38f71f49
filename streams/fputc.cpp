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

// Stores directly only into a writing stream's buffer (a reading stream's holds its unread
// input), while more than two bytes of room are left (the fast path of the formatter needs
// two); everything else is decided out of line, so that the store path needs no stack frame
// and no saved register. The store path leaves quick_bin alone: the binary writers and fread
// look at the buffer before they trust it (binary.cpp). The empty asm hides that past is
// cur + 2: the store and the new cur are then made from past itself, and the path needs one
// register less.
static inline int put(int c, FILE *stream) {
    char *past = stream->cur + 2;
    asm("" : "+r"(past));
    if (past >= stream->buf_end || stream->buf_mode == _IONBF || stream->writing != 1 ||
        static_cast<unsigned char>(c) == '\n')
        return put_special(c, stream);
    past[-2] = static_cast<char>(c);
    stream->cur = past - 1;
    return c;
}

int fputc(int c, FILE *stream) {
    return put(c, stream);
}

extern "C" int putc(int c, FILE *stream) __attribute__((alias("fputc")));

int putchar(int c) {
    return put(c, _io_stdout);
}
