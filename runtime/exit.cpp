// Termination: the atexit functions and C++ destructors, then the streams, the terminal and
// the kernel.
#include <stdio.h>
#include <stdlib.h>
#include <velt/heap.h>
#include <velt/runtime.h>
#include <velt/streams.h>
#include "streams/stream.h"

extern "C" void (*__fini_array_start[])(void) __attribute__((weak, visibility("hidden")));
extern "C" void (*__fini_array_end[])(void) __attribute__((weak, visibility("hidden")));

// Present only when the program registers with __cxa_atexit (C++ static objects).
extern "C" int _rt_cxa_run_newest(unsigned int above) __attribute__((weak));

void (*_rt_atexit_table[_RT_ATEXIT_SLOTS])(void);
unsigned int _rt_atexit_order[_RT_ATEXIT_SLOTS];
unsigned int _rt_exit_order;

int atexit(void (*func)(void)) {
    for (int i = 0; i < _RT_ATEXIT_SLOTS; ++i) {
        if (!_rt_atexit_table[i]) {
            _rt_atexit_table[i] = func;
            _rt_atexit_order[i] = ++_rt_exit_order;
            return 0;
        }
    }
    return -1;
}

// The atexit functions and the C++ destructors, newest registration first, each once. Each is
// taken out before it runs, so that an exit called from inside one goes on with the others; one
// registered while the exit runs is the newest and runs next.
// Slots i to i + 7 all empty: eight slots a test, as most of the table usually is.
static bool eight_empty(int i) {
    static_assert(_RT_ATEXIT_SLOTS % 8 == 0);
    auto t = reinterpret_cast<const unsigned long *>(_rt_atexit_table + i);
    return !(t[0] | t[1] | t[2] | t[3] | t[4] | t[5] | t[6] | t[7]);
}

static void run_exit_functions() {
    for (;;) {
        int top = -1;
        for (int i = 0; i < _RT_ATEXIT_SLOTS; ++i) {
            if (i % 8 == 0 && eight_empty(i)) {
                i += 7;
                continue;
            }
            if (_rt_atexit_table[i] && (top < 0 || _rt_atexit_order[i] > _rt_atexit_order[top]))
                top = i;
        }
        unsigned int above = top < 0 ? 0 : _rt_atexit_order[top];
        if (_rt_cxa_run_newest && _rt_cxa_run_newest(above)) continue;
        if (top < 0) return;
        auto func = _rt_atexit_table[top];
        _rt_atexit_table[top] = nullptr;
        func();
    }
}

// Linked only with the stream table (fopen, tmpfile, or a program that fills slots itself):
// without it there is no stream to close, and no fclose in the program.
[[gnu::weak]] void _io_close_table(bool &out_closed, bool &err_closed);

void _rt_shutdown() {
    // A standard name that points at a stream closed here is not flushed afterwards: its
    // record is gone.
    bool out_closed = false, err_closed = false;
    if (_io_close_table) _io_close_table(out_closed, err_closed);
    if (stdout && !out_closed) fflush(stdout);
    if (stderr && !err_closed) fflush(stderr);
    if (_rt_nesting == 1) {
        _sys_ioctl(0, _RT_TCSETS, &_rt_saved_termios);
        _heap_end(&_heap_main);
    }
}

void _rt_exit(int status) {
    if (_rt_nesting == 1) {
        run_exit_functions();
        static bool destructors_run;
        if (!destructors_run) {
            destructors_run = true;
            for (auto f = __fini_array_end; f != __fini_array_start;) (*--f)();
        }
        _rt_shutdown();
        _sys_exit(status);
    }
    _rt_exit_status = status;
    longjmp(_rt_exit_jmp, status);
}

void exit(int status) {
    _rt_exit(status);
}
