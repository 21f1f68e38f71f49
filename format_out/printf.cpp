// The six printing functions: all of them end in _fmt_engine.
#include <stdarg.h>
#include <velt/format_out.h>
#include "streams/stream.h"

// A call during which a kernel write failed reports -1. err is cleared while the call runs, so
// that only this call's failures count, and is set again afterwards if it was set before.
int vfprintf(FILE *stream, const char *format, va_list ap) {
    stream->quick_text = 0;
    int old_err = stream->err;
    stream->err = 0;
    int n = _fmt_engine(format, ap, stream, nullptr);
    if (stream->err) n = EOF;
    stream->err |= old_err;
    return n;
}

int vprintf(const char *format, va_list ap) {
    return vfprintf(stdout, format, ap);
}

int fprintf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vfprintf(stream, format, ap);
    va_end(ap);
    return n;
}

int printf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vfprintf(stdout, format, ap);
    va_end(ap);
    return n;
}

int vsprintf(char *buffer, const char *format, va_list ap) {
    int n = _fmt_engine(format, ap, nullptr, buffer);
    if (n >= 0) buffer[n] = '\0';
    return n;
}

int sprintf(char *buffer, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vsprintf(buffer, format, ap);
    va_end(ap);
    return n;
}
