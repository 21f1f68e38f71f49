#ifndef _VELT_SIGNAL_H
#define _VELT_SIGNAL_H

#include <velt/types.h>

typedef int sig_atomic_t;

/* Signals exist only inside the process: raise calls the handler in the table, and
   nothing is installed with the kernel. */
#define SIGABRT 1
#define SIGINT 2
#define SIGILL 3
#define SIGFPE 4
#define SIGSEGV 5
#define SIGTERM 6

_VELT_BEGIN

void _rt_sig_default(int);
void _rt_sig_ignore(int);
void _rt_sig_error(int);

void (*signal(int, void (*)(int)))(int);
int raise(int);

_VELT_END

#define SIG_DFL (&_rt_sig_default)
#define SIG_IGN (&_rt_sig_ignore)
#define SIG_ERR (&_rt_sig_error)

#endif
