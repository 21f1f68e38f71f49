#include "stream.h"

// Everything but a byte taken straight from the buffer goes through fread. Kept out of line so
// that the direct path needs no stack frame.
[[gnu::noinline]] static int get_through_fread(FILE *s) {
    unsigned char byte;
    return fread(&byte, 1, 1, s) == 1 ? byte : EOF;
}

// The next byte straight from the buffer when one is there, nothing is pushed back, the stream
// is reading and the byte needs no translation (a text stream's carriage return may begin a
// CR LF pair). A reading stream with bytes in its buffer may be marked repositioned only after a
// move within its load, where the direction is already right.
int fgetc(FILE *stream) {
    char *cur = stream->cur;
    if (cur < stream->buf_end && stream->ungot == -1 && !stream->writing) {
        unsigned char c = static_cast<unsigned char>(*cur);
        if (c != '\r' || !stream->text_mode) {
            stream->cur = cur + 1;
            return c;
        }
    }
    return get_through_fread(stream);
}

extern "C" int getc(FILE *stream) __attribute__((alias("fgetc")));

int getchar() {
    return fgetc(_io_stdin);
}

// One character of push-back, delivered by the next read and dropped by fseek. The character
// is input still to come, so the stream is no longer at its end.
int ungetc(int c, FILE *stream) {
    if (stream->ungot != -1 || c == EOF || !_io_may_read(stream)) return EOF;
    stream->ungot = c & 0xff;
    stream->eof = 0;
    stream->quick_text = 0;
    stream->quick_bin = 0;
    return c & 0xff;
}
