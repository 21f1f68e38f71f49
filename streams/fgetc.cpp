#include "stream.h"

// Everything but a byte taken straight from the buffer goes through fread. Kept out of line so
// that the direct path needs no stack frame.
[[gnu::noinline]] static int get_through_fread(FILE *s) {
    unsigned char byte;
    return fread(&byte, 1, 1, s) == 1 ? byte : EOF;
}

// The byte take, and everything else through fread.
int fgetc(FILE *stream) {
    int c = _io_take_byte(stream);
    return c >= 0 ? c : get_through_fread(stream);
}

extern "C" int getc(FILE *stream) __attribute__((alias("fgetc")));

int getchar() {
    return fgetc(_io_stdin);
}

// The bytes before cur are the file's, as read, whenever the stream is reading and cur is short of
// the end of its load: only an exhausted buffer may stand for bytes it does not hold (after a
// seek, an open, a direct read). A text stream delivers a CR LF pair, which always lies whole in
// the buffer, as one newline, and a carriage return alone only when no line feed follows it.
int _io_unread(FILE *s, int c, int first) {
    char *cur = s->cur;
    auto byte = static_cast<unsigned char>(c);
    if (s->writing || s->ungot != -1 || cur == s->buf_start ||
        static_cast<unsigned char>(cur[-1]) != byte || (first && cur == s->buf_end))
        return ungetc(c, s);
    --cur;
    if (s->text_mode) {
        if (byte == '\n' && cur != s->buf_start && cur[-1] == '\r') --cur;
        if (byte == '\r' && cur + 1 != s->buf_end && cur[1] == '\n') return ungetc(c, s);
    }
    s->cur = cur;
    s->eof = 0;
    return byte;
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
