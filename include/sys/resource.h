/* The resources a process has used. */
#ifndef _VELT_SYS_RESOURCE_H
#define _VELT_SYS_RESOURCE_H

#define _VELT_WANT_TIMEVAL
#include <velt/types.h>
#include <sys/types.h>

#define RUSAGE_SELF 0
#define RUSAGE_CHILDREN (-1)

/* The kernel's record: processor times, then its counters (sizes in kilobytes). */
struct rusage {
    struct timeval ru_utime;
    struct timeval ru_stime;
    long ru_maxrss;
    long ru_ixrss;
    long ru_idrss;
    long ru_isrss;
    long ru_minflt;
    long ru_majflt;
    long ru_nswap;
    long ru_inblock;
    long ru_oublock;
    long ru_msgsnd;
    long ru_msgrcv;
    long ru_nsignals;
    long ru_nvcsw;
    long ru_nivcsw;
};

_VELT_BEGIN
int getrusage(int, struct rusage *);
_VELT_END

#endif
