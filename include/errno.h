#ifndef _VELT_ERRNO_H
#define _VELT_ERRNO_H

#include <velt/types.h>

_VELT_BEGIN
int *_rt_errno_ptr(void);
_VELT_END

/* A failed open stores the kernel's negated error number here, and the maths functions EDOM or
   ERANGE; nothing else writes it. */
#define errno (*_rt_errno_ptr())

#define EDOM 33
#define ERANGE 34

#endif
