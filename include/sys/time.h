/* The time of day in microseconds, and file times set to the microsecond. */
#ifndef _VELT_SYS_TIME_H
#define _VELT_SYS_TIME_H

#define _VELT_WANT_TIMEVAL
#include <velt/types.h>
#include <sys/types.h>

/* The kernel's obsolete time zone record, which gettimeofday fills when asked; velt's local time
   is UTC whatever it says. */
struct timezone {
    int tz_minuteswest;
    int tz_dsttime;
};

_VELT_BEGIN
/* The second argument, when not null, is a struct timezone. */
int gettimeofday(struct timeval *, void *);
/* Access and modification times of a file; a null pointer sets both to now. */
int utimes(const char *, const struct timeval[2]);
_VELT_END

#endif
