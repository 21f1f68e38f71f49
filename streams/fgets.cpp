// fgets and gets. On the stream that stdin points to, fgets is the line editor of the raw
// terminal: it reads a character at a time, echoes each on stdout and handles backspace itself.
// Every other stream's lines are copied straight out of the buffer.
#include <limits.h>
#include <string.h>
#include "stream.h"

namespace {

constexpr int backspace = 8, del = 127;

void echo(FILE *out, int c) {
    if (out) _io_fast_putc(c, out);
}

// k characters are already in s (a pushed-back one), k < n - 1. Input redirected from a file is
// echoed just the same. A line cut short by the end of input gets a newline that was not typed.
char *terminal_line(char *s, int n, int k, FILE *in) {
    FILE *out = _io_stdout;
    int c = 0;
    while (k < n - 1) {
        c = fgetc(in);
        if (c == EOF) break;
        s[k] = static_cast<char>(c);
        if (c == backspace || c == del) {
            if (k > 0) {
                echo(out, backspace);
                echo(out, ' ');
                echo(out, backspace);
                if (out) fflush(out);
                --k;
            }
            continue;
        }
        echo(out, c);
        if (out) fflush(out);
        if (c == '\n') break;
        ++k;
    }
    if (k == 0 && c == EOF) return nullptr;
    if (k < n - 1 && !in->from_gets) s[k++] = '\n';
    s[k] = '\0';
    return s;
}

// True when s[k - 1], the last character stored, is a carriage return read from the file, that
// is at s[from] or after: a character pushed back before them is delivered as it was pushed back.
bool ends_in_cr(const FILE *f, const char *s, int k, int from) {
    return f->text_mode && k > from && s[k - 1] == '\r';
}

// ... and the line feed at *lf turns it into the line's newline.
bool ends_in_pair(const FILE *f, const char *s, int k, int from, const char *lf) {
    return ends_in_cr(f, s, k, from) && *lf == '\n';
}

char *line_done(FILE *f, char *s, int k) {
    s[k] = '\0';
    if (f->text_mode) f->quick_text = 1;
    return s;
}

// k characters are already in s, k <= n - 1. The copy stops at the first newline, found with
// no bound test: the sentinel stands at buf_end, and a temporary newline at the caller's limit
// when that falls inside the load.
char *buffered_line(char *s, int n, int k, FILE *f) {
    const int from = k;
    for (;;) {
        char *cur = f->cur;
        size_t space = static_cast<size_t>(n - 1 - k);
        size_t avail = f->buf_end - cur;
        bool cut = space < avail;
        char *stop = cur + (cut ? space : avail);
        char saved = *stop;
        *stop = '\n';
        const char *nl = static_cast<const char *>(memchr(cur, '\n', stop - cur + 1));
        *stop = saved;
        size_t len = nl - cur;
        memcpy(s + k, cur, len);
        k += static_cast<int>(len);
        if (nl != stop) {
            // A real newline: the line is complete. CR LF is one newline.
            f->cur = cur + len + 1;
            if (ends_in_pair(f, s, k, from, nl)) --k;
            s[k++] = '\n';
            return line_done(f, s, k);
        }
        if (cut) {
            // s is full. A CR LF pair across the limit still becomes the newline.
            f->cur = stop;
            if (ends_in_pair(f, s, k, from, stop)) {
                s[k - 1] = '\n';
                f->cur = stop + 1;
            }
            return line_done(f, s, k);
        }
        // The load is used up. A full s needs the next load only to see whether its last
        // character, a carriage return, is followed by a line feed.
        f->cur = stop;
        if (k == n - 1 && !ends_in_cr(f, s, k, from)) return line_done(f, s, k);
        if (!_io_refill(f, 0)) {
            // With no character read, the caller's array stays as it was.
            if (!k) {
                f->eof = 1;
                return nullptr;
            }
            s[k] = '\0';
            return s;
        }
        if (ends_in_pair(f, s, k, from, f->cur)) {
            s[k - 1] = '\n';
            ++f->cur;
            return line_done(f, s, k);
        }
    }
}

} // namespace

char *fgets(char *s, int n, FILE *stream) {
    if (n <= 0) return nullptr;
    if (n == 1) {
        s[0] = '\0';
        return s;
    }
    FILE *in = _io_stdin;
    // After a completed line on a text stream, the next one is copied straight from the buffer.
    if (stream->quick_text && stream != in) return buffered_line(s, n, 0, stream);
    if (!_io_may_read(stream)) {
        stream->err = 1;
        return nullptr;
    }
    if (!_io_begin_read(stream)) return nullptr;
    int k = 0;
    if (stream->ungot != -1) {
        s[k++] = static_cast<char>(stream->ungot);
        stream->ungot = -1;
        // A pushed-back newline is the whole line (which gets does not store).
        if (s[0] == '\n') {
            s[stream->from_gets ? 0 : 1] = '\0';
            return s;
        }
    }
    if (stream == in) return terminal_line(s, n, k, stream);
    return buffered_line(s, n, k, stream);
}

char *gets(char *s) {
    FILE *in = _io_stdin;
    in->quick_text = 0;
    in->from_gets = 1;
    char *r = fgets(s, INT_MAX, in);
    in->from_gets = 0;
    in->quick_text = 1;
    return r;
}
