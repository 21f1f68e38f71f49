// The six printing functions, the engine's two entries and the entries that stdio.h's inline
// printf, fprintf and sprintf choose for a format that it could read: all of them end in
// fmt_run. Only what is here names the floating conversion, and only the six functions and the
// two entries: the other entries pass parts without it.
#include "format.h"

const fmt_parts fmt_all_parts = {fmt_put_float, fmt_directive};

namespace {

// No floating conversion: every directive but the floating ones.
constexpr fmt_parts plain_parts = {nullptr, fmt_directive};
// Short directives only: the engine's own paths.
constexpr fmt_parts short_parts = {nullptr, nullptr};

// A call during which a kernel write failed reports -1. err is cleared while the call runs, so
// that only this call's failures count, and is set again afterwards if it was set before.
int to_stream(FILE *stream, const char *format, va_list ap, const fmt_parts *parts);

// An unbuffered stream is fully buffered while the call runs and hands the text over before the
// call returns: one kernel write for a text that fits the buffer. A call that fails leaves
// none of its text behind, so that nothing of it goes out with a later write; bytes that an
// earlier failure left in the buffer (they come first, and go first) stay for a later flush.
[[gnu::noinline]] int to_unbuffered(FILE *stream, const char *format, va_list ap,
                                    const fmt_parts *parts) {
    size_t before = stream->writing ? stream->cur - stream->buf_start : 0;
    long pos = stream->buf_pos;
    stream->buf_mode = _IOFBF;
    int n = to_stream(stream, format, ap, parts);
    stream->buf_mode = _IONBF;
    if (!stream->writing) return n;
    size_t taken = static_cast<size_t>(stream->buf_pos - pos);
    size_t earlier = before > taken ? before - taken : 0;
    size_t mine = static_cast<size_t>(stream->cur - stream->buf_start) - earlier;
    size_t dropped;
    if (n < 0)
        stream->cur -= mine;
    else if (mine && !_io_flush_buffer(stream, mine, dropped))
        n = EOF;
    return n;
}

int to_stream(FILE *stream, const char *format, va_list ap, const fmt_parts *parts) {
    if (stream->buf_mode == _IONBF) return to_unbuffered(stream, format, ap, parts);
    stream->quick_text = 0;
    int old_err = stream->err;
    stream->err = 0;
    fmt_sink out{stream, nullptr, 0};
    int n = fmt_run(format, ap, out, parts);
    if (stream->err) n = EOF;
    stream->err |= old_err;
    return n;
}

int to_buffer(char *buffer, const char *format, va_list ap, const fmt_parts *parts) {
    fmt_sink out{nullptr, buffer, 0};
    int n = fmt_run(format, ap, out, parts);
    if (n >= 0) buffer[n] = '\0';
    return n;
}

} // namespace

int _fmt_engine(const char *format, va_list ap, FILE *stream, char *buffer) {
    fmt_sink out{stream, buffer, 0};
    return fmt_run(format, ap, out, &fmt_all_parts);
}

// The directive writes through a writer whose count starts at the engine's, which %n stores.
int _fmt_directive(const char **format, FILE *stream, char *buffer, va_list *ap, int count) {
    fmt_sink out{stream, buffer, static_cast<unsigned>(count)};
    fmt_directive(format, out, ap, &fmt_all_parts);
    return static_cast<int>(out.count - static_cast<unsigned>(count));
}

int vfprintf(FILE *stream, const char *format, va_list ap) {
    return to_stream(stream, format, ap, &fmt_all_parts);
}

int vprintf(const char *format, va_list ap) {
    return to_stream(stdout, format, ap, &fmt_all_parts);
}

int vsprintf(char *buffer, const char *format, va_list ap) {
    return to_buffer(buffer, format, ap, &fmt_all_parts);
}

// printf, fprintf and sprintf for each set of parts.
#define FMT_ENTRIES(printf_name, fprintf_name, sprintf_name, parts)                                \
    int printf_name(const char *format, ...) {                                                     \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_stream(stdout, format, ap, parts);                                              \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }                                                                                              \
    int fprintf_name(FILE *stream, const char *format, ...) {                                      \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_stream(stream, format, ap, parts);                                              \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }                                                                                              \
    int sprintf_name(char *buffer, const char *format, ...) {                                      \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_buffer(buffer, format, ap, parts);                                              \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }

FMT_ENTRIES(printf, fprintf, sprintf, &fmt_all_parts)
FMT_ENTRIES(_fmt_printf_plain, _fmt_fprintf_plain, _fmt_sprintf_plain, &plain_parts)
FMT_ENTRIES(_fmt_printf_short, _fmt_fprintf_short, _fmt_sprintf_short, &short_parts)
