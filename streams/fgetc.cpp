#include "stream.h"

// The next byte straight from the buffer when one is there and needs no translation (a text
// stream's carriage return may begin a CR LF pair); fread otherwise.
int fgetc(FILE *stream) {
    char *cur = stream->cur;
    if (cur < stream->buf_end && stream->ungot == -1 && !stream->writing && !stream->repositioned) {
        unsigned char c = static_cast<unsigned char>(*cur);
        if (c != '\r' || !stream->text_mode) {
            stream->cur = cur + 1;
            return c;
        }
    }
    unsigned char byte;
    return fread(&byte, 1, 1, stream) == 1 ? byte : EOF;
}

extern "C" int getc(FILE *stream) __attribute__((alias("fgetc")));

int getchar() {
    return fgetc(_io_stdin);
}

// One character of push-back, delivered by the next read and dropped by fseek.
int ungetc(int c, FILE *stream) {
    if (stream->ungot != -1 || c == EOF) return EOF;
    stream->ungot = c & 0xff;
    stream->quick_text = 0;
    stream->quick_bin = 0;
    return c & 0xff;
}
