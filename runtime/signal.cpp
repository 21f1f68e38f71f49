// Signals raised within the process: a table of handlers that only raise consults. Nothing is
// installed with the kernel, so a signal the kernel delivers takes its default action there.
#include <signal.h>
#include <stdlib.h>
#include <velt/runtime.h>

static_assert(SIGABRT == 1 && _RT_SIGNALS == 7, "abort raises slot 1 of the 7");

void (*_rt_sig_table[_RT_SIGNALS])(int) = {_rt_sig_default, _rt_sig_default, _rt_sig_default,
                                           _rt_sig_default, _rt_sig_default, _rt_sig_default,
                                           _rt_sig_default};

// A number outside the table names no slot: reading or writing there would reach whatever
// lies beside it.
static inline bool in_table(int sig) {
    return static_cast<unsigned>(sig) < _RT_SIGNALS;
}

void (*signal(int sig, void (*func)(int)))(int) {
    if (!in_table(sig)) return SIG_ERR;
    _rt_sig_table[sig] = func;
    return func;
}

int raise(int sig) {
    if (!in_table(sig)) return -1;
    _rt_sig_table[sig](sig);
    return 0;
}

void _rt_sig_default(int sig) {
    if (!in_table(sig)) return;
    _rt_sig_table[sig] = _rt_sig_default;
    if (sig == SIGABRT) exit(1);
}

// SIG_IGN and SIG_ERR: raise calls whatever the slot holds, so both must be callable.
void _rt_sig_ignore(int) {}

void _rt_sig_error(int) {}

void abort() {
    raise(SIGABRT);
    exit(1);
}
