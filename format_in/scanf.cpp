// The scanning functions, with and without a va_list: all of them end in the engine, in its form
// for a stream or for a string.
#include <stdarg.h>
#include "format_in/scan.h"

int fscanf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = _scan_stream(format, ap, stream);
    va_end(ap);
    return n;
}

int scanf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = _scan_stream(format, ap, stdin);
    va_end(ap);
    return n;
}

int sscanf(const char *string, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = _scan_string(format, ap, string);
    va_end(ap);
    return n;
}

int vfscanf(FILE *stream, const char *format, va_list ap) {
    return _scan_stream(format, ap, stream);
}

int vscanf(const char *format, va_list ap) {
    return _scan_stream(format, ap, stdin);
}

int vsscanf(const char *string, const char *format, va_list ap) {
    return _scan_string(format, ap, string);
}
