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

unsigned int _rt_exit_order;

// Linked only with the stream table (fopen, tmpfile, or a program that fills slots itself):
// without it there is no stream to close, and no fclose in the program.
[[gnu::weak]] void _io_close_table(bool &out_closed, bool &err_closed);

void _rt_shutdown() {
    // A standard name that points at a stream closed here is not flushed afterwards: its
    // record is gone.
    bool out_closed = false, err_closed = false;
    if (_io_close_table) _io_close_table(out_closed, err_closed);
    // fflush's work without its result, which nobody looks at here.
    if (stdout && !out_closed) _io_flush_pending(stdout);
    if (stderr && !err_closed) _io_flush_pending(stderr);
    if (_rt_nesting == 1) {
        _sys_ioctl(0, _RT_TCSETS, &_rt_saved_termios);
        _heap_end(&_heap_main);
    }
}

void _rt_exit(int status) {
    if (_rt_nesting == 1) {
        // Without atexit's table only C++ destructors can have been registered.
        if (_rt_run_exit_functions) {
            _rt_run_exit_functions();
        } else if (_rt_cxa_run_newest) {
            while (_rt_cxa_run_newest(0)) {
            }
        }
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
