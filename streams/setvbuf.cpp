// setvbuf and setbuf. The stream keeps its position: pending output is written first, and bytes
// read but not yet delivered move to the new area. Here, the only place where a stream becomes
// unbuffered, is also how the printf family writes to such a stream.
#include <stdlib.h>
#include <string.h>
#include "stream.h"

// A caller's array gives up 8 bytes: the first of them holds the sentinel.
constexpr size_t io_reserve = 8;

int setvbuf(FILE *stream, char *buf, int mode, size_t size) {
    if (mode != _IOFBF && mode != _IOLBF && mode != _IONBF) return -1;
    if (mode == _IONBF) {
        stream->buf_mode = _IONBF;
        return 0;
    }
    size_t data_size;
    if (buf) {
        if (size <= 9) return -1;
        data_size = size - io_reserve;
    } else {
        if (size <= 1 || size > static_cast<size_t>(-1) - io_reserve) return -1;
        data_size = size;
    }
    size_t unread = stream->writing ? 0 : stream->buf_end - stream->cur;
    if (unread > data_size) return -1;
    if (!_io_flush_pending(stream)) return -1;
    char *area = buf;
    if (!area && !(area = static_cast<char *>(malloc(size + io_reserve)))) return -1;

    long pos = _io_position(stream);
    memcpy(area, stream->cur, unread);
    _io_release_buffer(stream);
    stream->user_buf = buf != nullptr;
    stream->buf_base = area;
    stream->buf_start = area;
    stream->buf_size = data_size;
    if (stream->writing) {
        _io_empty_writing(stream, pos);
    } else if (unread) {
        _io_set_end(stream, area + unread);
        stream->cur = area;
        stream->buf_pos = pos;
    } else {
        _io_empty_reading(stream, pos);
    }
    stream->buf_mode = mode;
    if (mode == _IOLBF && !stream->text_mode) stream->quick_bin = 0;
    return 0;
}

void setbuf(FILE *stream, char *buf) {
    if (buf)
        setvbuf(stream, buf, _IOFBF, BUFSIZ);
    else
        setvbuf(stream, nullptr, _IONBF, 0);
}

void _io_hold_unbuffered(FILE *s, io_held &held) {
    held.before = s->writing ? s->cur - s->buf_start : 0;
    held.pos = s->buf_pos;
    held.err = s->err;
    s->err = 0;
    s->buf_mode = _IOFBF;
}

int _io_release_unbuffered(FILE *s, const io_held &held, int n) {
    s->buf_mode = _IONBF;
    if (s->writing) {
        size_t taken = static_cast<size_t>(s->buf_pos - held.pos);
        size_t earlier = held.before > taken ? held.before - taken : 0;
        size_t mine = static_cast<size_t>(s->cur - s->buf_start) - earlier;
        size_t dropped;
        if (s->err)
            s->cur -= mine;
        else if (mine && !_io_flush_buffer(s, mine, dropped))
            n = EOF;
    }
    s->err |= held.err;
    return n;
}
