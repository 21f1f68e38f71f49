/* File times to the second. */
#ifndef _VELT_UTIME_H
#define _VELT_UTIME_H

#include <velt/types.h>
#include <sys/types.h>

struct utimbuf {
    time_t actime;
    time_t modtime;
};

_VELT_BEGIN
/* Sets the access and modification times of a file; a null pointer sets both to now. */
int utime(const char *, const struct utimbuf *);
_VELT_END

#endif
