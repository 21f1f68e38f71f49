/* The time of day in microseconds, and file times set to the microsecond. */
#ifndef _VELT_SYS_TIME_H
#define _VELT_SYS_TIME_H

#define _VELT_WANT_TIMEVAL
#include <velt/types.h>
#include <sys/types.h>

_VELT_BEGIN
/* The second argument is the kernel's obsolete time zone record; pass a null pointer. */
int gettimeofday(struct timeval *, void *);
/* Access and modification times of a file; a null pointer sets both to now. */
int utimes(const char *, const struct timeval[2]);
_VELT_END

#endif
