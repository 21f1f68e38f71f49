// The formatting engine: one walk over the format, the short directives converted on paths of
// their own, every other directive handed to _fmt_directive.
#include "format.h"

namespace {

// Literal text up to the next "%" or the end, straight into the buffer as far as it reaches.
const char *literal_to_buffer(fmt_sink &out, const char *f) {
    const char *start = f;
    char *b = out.buf, *lim = out.lim;
    for (char c; (c = *f) != '%' && c; ++f) {
        if (b == lim) {
            while ((c = *f) != '%' && c) ++f;
            break;
        }
        *b++ = c;
    }
    out.buf = b;
    out.count += f - start;
    return f;
}

// Literal text up to the next "%" or the end, each character as the fast path takes it: stored
// straight while the stream has room to spare and was not repositioned, through fputc
// otherwise, and so always for a newline.
const char *literal_to_stream(fmt_sink &out, const char *f) {
    FILE *s = out.stream;
    const char *start = f;
    for (;;) {
        char *cur = s->cur;
        char *lim = cur + _io_fast_room(s);
        char c;
        while (cur < lim && (c = *f) != '%' && c && c != '\n') {
            *cur++ = c;
            ++f;
        }
        if (cur != s->cur) {
            s->cur = cur;
            fmt_stored(s, f[-1]);
        }
        c = *f;
        if (c == '%' || !c) break;
        _io_fast_putc(c, s);
        ++f;
        if (s->err) break;
    }
    out.count += f - start;
    return f;
}

// Written in place when the sink has room, assembled in a small area otherwise.
void put_int(fmt_sink &out, int v) {
    unsigned m = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    size_t n = (v < 0) + (m ? fmt_decimal_length(m) : 1);
    char area[12];
    char *p = out.place(n);
    char *end = (p ? p : area) + n;
    char *first = fmt_decimal(m, end);
    if (!m) *--first = '0';
    if (v < 0) *--first = '-';
    if (p)
        out.placed(n);
    else
        out.put_chars(first, n);
}

} // namespace

int fmt_run(const char *format, va_list ap, fmt_sink &out) {
    FILE *stream = out.stream;
    const char *f = format;
    for (;;) {
        if (out.failed()) break;
        f = stream ? literal_to_stream(out, f) : literal_to_buffer(out, f);
        if (!*f || out.failed()) break;
        switch (*++f) {
        case 'd':
            put_int(out, va_arg(ap, int));
            break;
        case 's': {
            const char *s = va_arg(ap, const char *);
            if (!s) s = "(null)";
            unsigned before = out.count;
            out.put_string(s, strlen(s));
            out.grown(before);
            break;
        }
        case 'c':
            out.put(va_arg(ap, int));
            break;
        case 'n':
            *va_arg(ap, int *) = static_cast<int>(out.count);
            break;
        case '%':
            out.put('%');
            break;
        case '\0': // a lone "%" at the end: the run ends with nothing for it
            return out.result();
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            fmt_put_float(out, va_arg(ap, double), *f, 0, -1, 0);
            break;
        default:
            fmt_directive(&f, out, &ap);
            if (!*f) return out.result();
        }
        ++f;
    }
    return out.result();
}
