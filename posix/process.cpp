// The process: its identities, its resources and limits, and the immediate end.
#include "posix/posix.h"
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/times.h>
#include <unistd.h>

static_assert(sizeof(struct tms) == sizeof(_rt_tms));
static_assert(sizeof(struct rusage) == 72, "the kernel's i386 rusage");

constexpr long px_page_size = 4096;  // every i386 kernel's
constexpr long px_clock_ticks = 100; // USER_HZ on i386

// None of these can fail. A user identity is unsigned: the kernel's word as it is.
pid_t getpid() {
    return _sys_getpid();
}

uid_t getuid() {
    return static_cast<uid_t>(_sys_getuid32());
}

uid_t geteuid() {
    return static_cast<uid_t>(_sys_geteuid32());
}

// The result counts ticks since boot and may look like a kernel error; with a valid record,
// nothing can fail.
clock_t times(struct tms *buf) {
    return _sys_times(reinterpret_cast<_rt_tms *>(buf));
}

int getrusage(int who, struct rusage *usage) {
    return _px_result(_sys_getrusage(who, usage));
}

long sysconf(int name) {
    switch (name) {
    case _SC_PAGESIZE:
        return px_page_size;
    case _SC_CLK_TCK:
        return px_clock_ticks;
    }
    return _px_fail(EINVAL);
}

int getpagesize() {
    return px_page_size;
}

// Nothing of the program runs any more and no stream is flushed; only the terminal, which the
// start-up made raw, is given back.
void _exit(int status) {
    _sys_ioctl(0, _RT_TCSETS, &_rt_saved_termios);
    _sys_exit(status);
}

void _Exit(int status) {
    _exit(status);
}
