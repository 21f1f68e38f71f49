// The printing functions and the engine's two entries, twice: ending in fmt_run, with the
// floating conversion, and as the small printf family (_fmt_small_printf and the rest), ending
// in fmt_small_run, without it, which velt-cc's -msmall-printf puts in place of the standard
// names at link time. Only the standard functions and the engine's entries reach the standard
// engine, so a program linked with the small family carries neither it nor the floating
// conversion.
#include "format.h"

namespace {

// A call during which a kernel write failed reports -1. err is cleared while the call runs, so
// that only this call's failures count, and is set again afterwards if it was set before.
int to_stream(FILE *stream, const char *format, va_list ap, fmt_runner run) {
    if (stream->buf_mode == _IONBF) [[unlikely]] {
        // Only setvbuf makes a stream unbuffered: when the program has one, it has these too.
        io_held held;
        _io_hold_unbuffered(stream, held);
        return _io_release_unbuffered(stream, held, to_stream(stream, format, ap, run));
    }
    stream->quick_text = 0;
    int old_err = stream->err;
    stream->err = 0;
    fmt_sink out{stream, nullptr, nullptr, 0, false};
    int n = run(format, ap, out);
    if (stream->err) n = EOF;
    stream->err |= old_err;
    return n;
}

// The text into the buffer up to lim, ended by a null.
int to_buffer(char *buffer, char *lim, const char *format, va_list ap, fmt_runner run) {
    fmt_sink out{nullptr, buffer, lim, 0, false};
    run(format, ap, out);
    *out.buf = '\0';
    return out.result();
}

// snprintf's cut: n - 1 characters and the null; nothing at all for n = 0, when buffer may be
// null. A size that reaches past the top of the address space is bounded by it.
int to_cut(char *buffer, size_t n, const char *format, va_list ap, fmt_runner run) {
    if (!n) {
        fmt_sink out{nullptr, buffer, buffer, 0, false};
        run(format, ap, out);
        return out.result();
    }
    auto top = reinterpret_cast<__UINTPTR_TYPE__>(fmt_unbounded) -
               reinterpret_cast<__UINTPTR_TYPE__>(buffer);
    return to_buffer(buffer, buffer + (n - 1 < top ? n - 1 : top), format, ap, run);
}

} // namespace

int _fmt_engine(const char *format, va_list ap, FILE *stream, char *buffer) {
    fmt_sink out{stream, buffer, fmt_unbounded, 0, false};
    return fmt_run(format, ap, out);
}

// The directive writes through a writer whose count starts at the engine's, which %n stores.
int _fmt_directive(const char **format, FILE *stream, char *buffer, va_list *ap, int count) {
    fmt_sink out{stream, buffer, fmt_unbounded, static_cast<unsigned>(count), false};
    fmt_directive(format, out, ap);
    return static_cast<int>(out.count - static_cast<unsigned>(count));
}

// The family under a prefix, with or without the floating conversion.
#define FMT_FAMILY(prefix, run)                                                                    \
    int prefix##vfprintf(FILE *stream, const char *format, va_list ap) {                           \
        return to_stream(stream, format, ap, run);                                                 \
    }                                                                                              \
    int prefix##vprintf(const char *format, va_list ap) {                                          \
        return to_stream(stdout, format, ap, run);                                                 \
    }                                                                                              \
    int prefix##vsprintf(char *buffer, const char *format, va_list ap) {                           \
        return to_buffer(buffer, fmt_unbounded, format, ap, run);                                  \
    }                                                                                              \
    int prefix##vsnprintf(char *buffer, size_t n, const char *format, va_list ap) {                \
        return to_cut(buffer, n, format, ap, run);                                                 \
    }                                                                                              \
    int prefix##printf(const char *format, ...) {                                                  \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_stream(stdout, format, ap, run);                                                \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }                                                                                              \
    int prefix##fprintf(FILE *stream, const char *format, ...) {                                   \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_stream(stream, format, ap, run);                                                \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }                                                                                              \
    int prefix##sprintf(char *buffer, const char *format, ...) {                                   \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_buffer(buffer, fmt_unbounded, format, ap, run);                                 \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }                                                                                              \
    int prefix##snprintf(char *buffer, size_t size, const char *format, ...) {                     \
        va_list ap;                                                                                \
        va_start(ap, format);                                                                      \
        int n = to_cut(buffer, size, format, ap, run);                                             \
        va_end(ap);                                                                                \
        return n;                                                                                  \
    }

FMT_FAMILY(, fmt_run)
FMT_FAMILY(_fmt_small_, fmt_small_run)

// What the driver asks the linker for, so that this file is there when the standard names are
// set to the small family's: a byte, alone in its section.
extern "C" const char _fmt_small_printf_family = 0;
