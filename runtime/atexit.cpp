// The atexit table and its part in the exit. Linked only with atexit (or a program that uses the
// table itself): without it nothing can be registered, and the exit has no table to scan.
#include <stdlib.h>
#include <velt/runtime.h>

void (*_rt_atexit_table[_RT_ATEXIT_SLOTS])(void);
unsigned int _rt_atexit_order[_RT_ATEXIT_SLOTS];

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

// Slots i to i + 7 all empty: eight slots a test, as most of the table usually is.
static bool eight_empty(int i) {
    static_assert(_RT_ATEXIT_SLOTS % 8 == 0);
    auto t = reinterpret_cast<const unsigned long *>(_rt_atexit_table + i);
    return !(t[0] | t[1] | t[2] | t[3] | t[4] | t[5] | t[6] | t[7]);
}

// The atexit functions and the C++ destructors, newest registration first, each once. Each is
// taken out before it runs, so that an exit called from inside one goes on with the others; one
// registered while the exit runs is the newest and runs next.
void _rt_run_exit_functions() {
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
