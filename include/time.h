#ifndef _VELT_TIME_H
#define _VELT_TIME_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_NULL
#define _VELT_WANT_TIME_T
#define _VELT_WANT_CLOCK_T
#include <velt/types.h>
#ifdef _VELT_POSIX
#define _VELT_WANT_TIMESPEC
#include <velt/types.h>
#endif

#define CLOCKS_PER_SEC ((clock_t)100)

struct tm {
    int tm_sec;
    int tm_min;
    int tm_hour;
    int tm_mday;
    int tm_mon;
    int tm_year;
    int tm_wday;
    int tm_yday;
    int tm_isdst;
};

_VELT_BEGIN

clock_t clock(void);
double difftime(time_t, time_t);
time_t mktime(struct tm *);
time_t time(time_t *);

/* velt has no time-zone data: local time is UTC. */
char *asctime(const struct tm *);
char *ctime(const time_t *);
struct tm *gmtime(const time_t *);
struct tm *localtime(const time_t *);
size_t strftime(char *, size_t, const char *, const struct tm *);

#ifdef _VELT_POSIX
/* The broken-down time in the caller's record; local time is UTC here too. */
struct tm *gmtime_r(const time_t *, struct tm *);
struct tm *localtime_r(const time_t *, struct tm *);
/* Sleeps for the time asked; interrupted by a signal, it stores what is left and fails with
   EINTR. */
int nanosleep(const struct timespec *, struct timespec *);
#endif

_VELT_END

#endif
