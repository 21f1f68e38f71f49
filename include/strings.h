/* POSIX's comparisons that ignore case: the strings compare as if made lower case, byte by
   byte; the result is the difference of the first pair of lower-case values that differ. */
#ifndef _VELT_STRINGS_PUBLIC_H
#define _VELT_STRINGS_PUBLIC_H

#define _VELT_WANT_SIZE_T
#include <velt/types.h>

_VELT_BEGIN

int strcasecmp(const char *, const char *);
int strncasecmp(const char *, const char *, size_t);

_VELT_END

#endif
