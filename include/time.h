#ifndef _VELT_TIME_H
#define _VELT_TIME_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_NULL
#include <velt/types.h>

/* clock counts the kernel's ticks of processor time. */
typedef long clock_t;
#define CLOCKS_PER_SEC ((clock_t)100)

/* Seconds since 1970-01-01 00:00:00 UTC: 1901-12-13 20:45:52 to 2038-01-19 03:14:07. */
typedef long time_t;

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

_VELT_END

#endif
