// The clocks: calendar time and processor time, as the kernel keeps them.
#include <limits.h>
#include <time.h>
#include <velt/runtime.h>

// The kernel's results from -4095 to -1 are negated error numbers.
static bool failed(long r) {
    return (unsigned long)r >= -4095UL;
}

// A kernel without the 32-bit time call answers -ENOSYS; the time is then not available.
time_t time(time_t *timer) {
    time_t t = _sys_time(nullptr);
    if (failed(t)) t = -1;
    if (timer) *timer = t;
    return t;
}

// The process's user and system ticks; the kernel counts at CLOCKS_PER_SEC on i386. The call's
// own result is a tick count since boot that may look like an error, so only an untouched
// record tells that the kernel could not say.
clock_t clock() {
    _rt_tms t = {-1, 0, 0, 0};
    long r = _sys_times(&t);
    if (failed(r) && t.tms_utime == -1) return -1;
    unsigned long ticks = (unsigned long)t.tms_utime + (unsigned long)t.tms_stime;
    return ticks > (unsigned long)LONG_MAX ? -1 : (clock_t)ticks;
}

double difftime(time_t t1, time_t t0) {
    return (double)t1 - (double)t0; // both exact in a double, and so is the difference
}
