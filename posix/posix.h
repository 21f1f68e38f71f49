// The POSIX layer's own helpers: how a kernel result becomes POSIX's result and errno, and the
// kernel's records that the layer converts.
#pragma once

// The library itself sees the 64-bit forms beside the plain ones.
#define _LARGEFILE64_SOURCE 1

#include <errno.h>
#include <stddef.h>
#include <sys/types.h>
#include <velt/runtime.h>

static_assert(sizeof(off_t) == 4 && sizeof(off64_t) == 8);

// The kernel's results from -4095 to -1 are negated error numbers; anything else is a value.
static inline bool _px_failed(long r) {
    return static_cast<unsigned long>(r) >= -4095UL;
}

// POSIX's failure: errno gets the positive number, the caller -1.
static inline int _px_fail(int error) {
    errno = error;
    return -1;
}

// A call's result as POSIX gives it: the kernel's value, errno untouched; or -1 with errno set.
static inline int _px_result(int r) {
    return _px_failed(r) ? _px_fail(-r) : r;
}

static inline unsigned long _px_low(long long v) {
    return static_cast<unsigned long>(v);
}

static inline unsigned long _px_high(long long v) {
    return static_cast<unsigned long>(static_cast<unsigned long long>(v) >> 32);
}
