// The six printing functions: all of them end in _fmt_engine.
#include <stdarg.h>
#include <velt/format_out.h>
#include "../streams/stream.h"

int vfprintf(FILE *stream, const char *format, va_list ap) {
    stream->quick_text = 0;
    return _fmt_engine(format, ap, stream, nullptr);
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
