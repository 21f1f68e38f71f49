// The time of day and the times of files.
#include "posix/posix.h"
#include <sys/time.h>
#include <utime.h>

static_assert(sizeof(struct timeval) == 8 && sizeof(struct utimbuf) == 8);

int gettimeofday(struct timeval *tv, void *tz) {
    return _px_result(_sys_gettimeofday(tv, tz));
}

int utime(const char *path, const struct utimbuf *times) {
    return _px_result(_sys_utime(path, times));
}

int utimes(const char *path, const struct timeval times[2]) {
    return _px_result(_sys_utimes(path, times));
}
