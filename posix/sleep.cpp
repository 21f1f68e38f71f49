// Sleeping: nanosleep, sleep and usleep, all over the one kernel call (sleep and usleep call it
// themselves, so that a strict ISO C program's own nanosleep is not theirs).
#include "posix/posix.h"
#include <limits.h>
#include <time.h>
#include <unistd.h>

int nanosleep(const struct timespec *request, struct timespec *remain) {
    return _px_result(_sys_nanosleep(request, remain));
}

// The seconds not slept, when a signal ends the sleep early (a part of a second counts as one).
unsigned int sleep(unsigned int seconds) {
    unsigned int over = seconds > LONG_MAX ? seconds - LONG_MAX : 0;
    timespec t = {static_cast<long>(seconds - over), 0}, left = {0, 0};
    if (_px_result(_sys_nanosleep(&t, &left)) == 0) return over;
    return over + left.tv_sec + (left.tv_nsec > 0);
}

// Any count of microseconds, a million or more too.
int usleep(useconds_t usec) {
    timespec t = {static_cast<long>(usec / 1000000), static_cast<long>(usec % 1000000) * 1000};
    return _px_result(_sys_nanosleep(&t, nullptr));
}
