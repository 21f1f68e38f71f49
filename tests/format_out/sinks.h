/* Runs one format on both sinks and checks each. The string sink: sprintf returns the length,
   stores exactly the text, its NUL and nothing past it. The stream sink: fprintf returns the
   same length and the file receives exactly the text, through two records of the test's own,
   one with the usual buffer and one with a buffer of 7 bytes, so that most characters there
   meet a nearly full buffer and go through fputc. */
#ifndef VELT_TEST_SINKS_H
#define VELT_TEST_SINKS_H

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"
#include "record.h"

#define SINK_MAX 8192
#define SINK_MARK '\x7e'
#define O_CREATE_RDWR_TRUNC 0x242

static char sink_out[SINK_MAX + 2];
static char sink_back[SINK_MAX + 2];
static FILE sink_streams[2];
static char sink_areas[2][BUFSIZ + 8];
static long sink_offsets[2];

static void sinks_open(void) {
    static const size_t sizes[2] = {BUFSIZ, 7};
    static const char *const names[2] = {"sink-large", "sink-small"};
    int i;
    for (i = 0; i < 2; ++i)
        record_init(&sink_streams[i], sink_areas[i], sizes[i],
                    _sys_open(names[i], O_CREATE_RDWR_TRUNC, 0644), 1, _IOFBF);
}

/* What reached the file since the last case. */
static long sink_read_back(int i) {
    FILE *f = &sink_streams[i];
    long got = 0;
    int n;
    fflush(f);
    _sys_lseek(f->fd, sink_offsets[i], SEEK_SET);
    while (got < SINK_MAX + 1 &&
           (n = _sys_read(f->fd, sink_back + got, (size_t)(SINK_MAX + 1 - got))) > 0)
        got += n;
    sink_offsets[i] += got;
    _sys_lseek(f->fd, 0, SEEK_END);
    return got;
}

static void sink_check_string(const char *what, const char *want, long want_len, int n) {
    long i;
    CHECK_INT_CASE(what, n, want_len);
    if (n < 0 || n > SINK_MAX) return;
    check_mem_at(__FILE__, __LINE__, what, sink_out, n, want, want_len);
    CHECK_INT_CASE(what, sink_out[n], 0);
    CHECK_INT_CASE(what, sink_out[n + 1], SINK_MARK);
    for (i = n + 2; i < SINK_MAX + 2 && sink_out[i] == SINK_MARK; ++i) {
    }
    CHECK_INT_CASE(what, i, SINK_MAX + 2);
}

static void sink_check_stream(int i, const char *what, const char *want, long want_len, int n) {
    long got = sink_read_back(i);
    CHECK_INT_CASE(what, n, want_len);
    check_mem_at(__FILE__, __LINE__, what, sink_back, got, want, want_len);
    CHECK_INT_CASE(what, sink_streams[i].err, 0);
}

/* want_len -1 stands for strlen(want). The arguments are read afresh for each sink. */
static void check_format(const char *want, long want_len, const char *format, ...) {
    va_list ap;
    int i, n;
    if (want_len < 0) want_len = (long)strlen(want);
    memset(sink_out, SINK_MARK, sizeof sink_out);
    va_start(ap, format);
    n = vsprintf(sink_out, format, ap);
    va_end(ap);
    sink_check_string(format, want, want_len, n);
    for (i = 0; i < 2; ++i) {
        va_start(ap, format);
        n = vfprintf(&sink_streams[i], format, ap);
        va_end(ap);
        sink_check_stream(i, format, want, want_len, n);
    }
}

/* A text of n copies of c followed by tail, built in out. */
CHECK_FN const char *repeat(char *out, char c, int n, const char *tail) {
    memset(out, c, (size_t)n);
    strcpy(out + n, tail);
    return out;
}

#endif
