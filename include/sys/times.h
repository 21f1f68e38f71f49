/* The process's processor times, in clock ticks (sysconf(_SC_CLK_TCK), 100 on i386). */
#ifndef _VELT_SYS_TIMES_H
#define _VELT_SYS_TIMES_H

#include <velt/types.h>
#include <sys/types.h>

struct tms {
    clock_t tms_utime;
    clock_t tms_stime;
    clock_t tms_cutime;
    clock_t tms_cstime;
};

_VELT_BEGIN
/* Fills the record and returns the ticks since a fixed moment in the past; it cannot fail. */
clock_t times(struct tms *);
_VELT_END

#endif
