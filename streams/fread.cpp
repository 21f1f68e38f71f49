// fread and the two buffered readers. A text stream turns each CR LF into one newline and
// delivers every other byte unchanged; a binary stream delivers its bytes as they are. Large
// binary reads go from the kernel straight into the caller's memory.
#include <string.h>
#include "stream.h"

bool _io_begin_read(FILE *s) {
    // Also right after a move: fputc stores into an empty writing buffer without clearing
    // repositioned, so what is pending is written out before the buffer turns to reading.
    if (s->writing) {
        if (!_io_flush_pending(s)) return false;
        s->repositioned = 0;
        _io_empty_reading(s, _io_position(s));
        return true;
    }
    if (s->repositioned) _io_switch_to_read(s);
    return true;
}

int _io_refill(FILE *s, size_t keep) {
    // The buffer holds data now: a large read must take it before it goes to the kernel.
    s->quick_bin = 0;
    char *start = s->buf_start;
    s->buf_pos += (s->buf_end - keep) - start;
    if (keep) *start = s->buf_end[-1];
    int m;
    _io_read(s, start + keep, s->buf_size - keep, &m);
    _io_set_end(s, start + keep + m);
    s->cur = start;
    return m;
}

// Turns each CR LF among the n bytes at p into one newline, in place; returns the new length.
// A carriage return at the end stays: what follows it is not known here. The runs between
// carriage returns move down whole.
static size_t join_pairs(char *p, size_t n) {
    const char *end = p + n, *from = _io_find_cr(p, n);
    if (!from) return n;
    char *to = const_cast<char *>(from);
    while (from + 1 != end) {
        // from is at a carriage return: one that begins a pair is dropped, and the run goes on
        // from the line feed; a lone one is part of the run.
        if (from[1] == '\n') ++from;
        const char *next = from + 1 == end ? nullptr : _io_find_cr(from + 1, end - from - 1);
        if (!next) next = end;
        memmove(to, from, next - from);
        to += next - from;
        from = next;
        if (from == end) return to - p;
    }
    *to++ = '\r';
    return to - p;
}

// A load that the caller's memory can take whole goes there straight from the kernel, and is
// translated in place: the same kernel read as a refill, without the copy. A carriage return
// that ends it stays in the buffer for the next load. Returns the bytes delivered, or 0 at the
// end of the data.
static size_t load_direct(char *dest, FILE *s) {
    s->buf_pos += s->buf_end - s->buf_start;
    int m;
    _io_read(s, dest, s->buf_size, &m);
    size_t n = m;
    char *start = s->buf_start;
    s->cur = start;
    if (n && dest[n - 1] == '\r') {
        *start = '\r';
        _io_set_end(s, start + 1);
        s->buf_pos += --n;
        if (!n) return 0;
    } else {
        _io_set_end(s, start);
        s->buf_pos += n;
    }
    return join_pairs(dest, n);
}

// Only a carriage return needs a look at the byte after it, so the reader copies the runs
// between carriage returns whole. A carriage return that ends a load waits for the next load:
// a line feed there makes the pair one newline, anything else (or the end of the file) leaves it
// an ordinary byte. The same file thus reads the same whatever the buffer boundaries.
void _io_read_text(char *dest, FILE *s, size_t total, size_t *got) {
    size_t n = 0;
    do {
        if (s->cur == s->buf_end && total - n >= s->buf_size) {
            size_t k = load_direct(dest + n, s);
            n += k;
            if (!k && s->cur == s->buf_end) {
                s->eof = 1;
                break;
            }
            continue;
        }
        if (s->cur == s->buf_end && !_io_refill(s, 0)) {
            s->eof = 1;
            break;
        }
        char *cur = s->cur;
        size_t left = s->buf_end - cur;
        size_t want = total - n;
        if (left == 1 && *cur == '\r' && want) {
            if (!_io_refill(s, 1)) {
                // The end of the file is met only when more was wanted than the CR.
                dest[n++] = '\r';
                s->cur = s->buf_end;
                if (n < total) s->eof = 1;
                break;
            }
            continue;
        }
        size_t run = want < left ? want : left;
        const char *cr = run ? _io_find_cr(cur, run) : nullptr;
        if (cr) run = cr - cur;
        _io_copy(dest + n, cur, run);
        n += run;
        cur += run;
        if (cr && cur + 1 != s->buf_end) {
            bool pair = cur[1] == '\n';
            dest[n++] = pair ? '\n' : '\r';
            cur += 1 + pair;
        }
        s->cur = cur;
    } while (n < total);
    *got = n;
}

void _io_read_binary(char *dest, FILE *s, size_t total, size_t *got) {
    size_t avail = s->buf_end - s->cur;
    memcpy(dest, s->cur, avail);
    *got = avail;
    s->cur = s->buf_end;
    // A stream that has met the end of its file asks the kernel again only after fseek or
    // clearerr.
    if (s->eof) return;
    // A pipe or a terminal may deliver less than was asked for long before its end: only a
    // read that delivers nothing is the end of the data.
    while (*got < total) {
        s->buf_pos += s->buf_end - s->buf_start;
        size_t rest = total - *got;
        char *to = dest + *got;
        int m;
        if (rest < s->buf_size) {
            // What this load leaves unread must be read from the buffer first, also after a
            // direct read in an earlier round.
            s->quick_bin = 0;
            _io_read(s, s->buf_start, s->buf_size, &m);
            _io_set_end(s, s->buf_start + m);
            size_t take = static_cast<size_t>(m) < rest ? m : rest;
            memcpy(to, s->buf_start, take);
            s->cur = s->buf_start + take;
            *got += take;
        } else {
            _io_read(s, to, rest, &m);
            *got += m;
            s->quick_bin = 1;
            // The buffer stands for the end of what was read, without holding it.
            if (static_cast<size_t>(m) < s->buf_size) {
                _io_set_end(s, s->buf_start + m);
            } else {
                s->buf_pos += m - s->buf_size;
                _io_set_end(s, s->buf_start + s->buf_size);
            }
            s->cur = s->buf_end;
        }
        if (!m) {
            if (!s->err) s->eof = 1;
            return;
        }
    }
}

size_t fread(void *data, size_t size, size_t nmemb, FILE *stream) {
    size_t total = _io_total(size, nmemb);
    if (total < stream->buf_size) {
        // Reading nothing changes nothing, not even at the end of the file.
        if (!total) return _io_items(size, nmemb, 0);
        stream->quick_bin = 0;
    }
    char *dest = static_cast<char *>(data);
    size_t n = 0;
    // A pushed-back character goes first, straight to the caller: nothing is stored outside the
    // buffer, whatever the buffer and the direction.
    if (stream->ungot != -1) {
        *dest = static_cast<char>(stream->ungot);
        stream->ungot = -1;
        n = 1;
        if (total == 1) return _io_items(size, nmemb, 1);
    }
    size_t want = total - n;
    size_t got;
    // Only a reading stream reads straight: a writing one may hold output that putc left behind
    // (it does not clear quick_bin), which goes out first. No stream that may not be read is
    // reading with quick_bin set: only a read makes it so.
    if (stream->quick_bin && !stream->writing) {
        // Straight into the caller's memory, for as many reads as a pipe needs.
        int m;
        got = 0;
        do {
            _io_read(stream, dest + n + got, want - got, &m);
            stream->buf_pos += m;
            got += m;
        } while (m && got < want);
        if (got < want) stream->eof = 1;
    } else if (!_io_may_read(stream)) {
        // A stream opened for writing only delivers nothing, and keeps its pending output.
        stream->err = 1;
        got = 0;
    } else if (!_io_begin_read(stream)) {
        got = 0;
    } else {
        if (stream->text_mode) {
            _io_read_text(dest + n, stream, want, &got);
        } else if (static_cast<size_t>(stream->buf_end - stream->cur) >= want) {
            memcpy(dest + n, stream->cur, want);
            stream->cur += want;
            got = want;
        } else {
            _io_read_binary(dest + n, stream, want, &got);
        }
    }
    return _io_items(size, nmemb, n + got);
}
