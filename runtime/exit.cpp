// Termination: atexit functions, then the streams, then the terminal, then the kernel.
#include <stdio.h>
#include <stdlib.h>
#include <velt/heap.h>
#include <velt/runtime.h>
#include <velt/streams.h>
#include "streams/stream.h"

extern "C" void (*__fini_array_start[])(void) __attribute__((weak, visibility("hidden")));
extern "C" void (*__fini_array_end[])(void) __attribute__((weak, visibility("hidden")));

void (*_rt_atexit_table[_RT_ATEXIT_SLOTS])(void);

int atexit(void (*func)(void)) {
    for (auto &slot : _rt_atexit_table) {
        if (!slot) {
            slot = func;
            return 0;
        }
    }
    return -1;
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
        // Each slot is emptied before its function runs, so that an exit called from inside
        // one of them cannot run the functions again.
        for (int i = _RT_ATEXIT_SLOTS - 1; i >= 0; --i) {
            if (auto func = _rt_atexit_table[i]) {
                _rt_atexit_table[i] = nullptr;
                func();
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
