// The scanning functions, with and without a va_list: all of them end in _scan_engine.
#include <stdarg.h>
#include <velt/format_in.h>

int fscanf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = _scan_engine(format, ap, stream, nullptr);
    va_end(ap);
    return n;
}

int scanf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = _scan_engine(format, ap, stdin, nullptr);
    va_end(ap);
    return n;
}

int sscanf(const char *string, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = _scan_engine(format, ap, nullptr, string);
    va_end(ap);
    return n;
}

int vfscanf(FILE *stream, const char *format, va_list ap) {
    return _scan_engine(format, ap, stream, nullptr);
}

int vscanf(const char *format, va_list ap) {
    return _scan_engine(format, ap, stdin, nullptr);
}

int vsscanf(const char *string, const char *format, va_list ap) {
    return _scan_engine(format, ap, nullptr, string);
}
