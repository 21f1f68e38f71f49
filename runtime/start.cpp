// Start-up: each call of _rt_start is a level; only the first touches the terminal, the
// standard streams and the heap, and only the first ends the process.
#include <velt/heap.h>
#include <velt/runtime.h>
#include <velt/streams.h>

extern "C" int main(int argc, char **argv);

// Constructors of the program (C++ globals, __attribute__((constructor))), as the linker
// collects them.
extern "C" void (*__preinit_array_start[])(void) __attribute__((weak, visibility("hidden")));
extern "C" void (*__preinit_array_end[])(void) __attribute__((weak, visibility("hidden")));
extern "C" void (*__init_array_start[])(void) __attribute__((weak, visibility("hidden")));
extern "C" void (*__init_array_end[])(void) __attribute__((weak, visibility("hidden")));

int _rt_nesting;
int _rt_exit_status;
jmp_buf _rt_exit_jmp;
_rt_termios _rt_saved_termios;
_rt_termios _rt_raw_termios;
int _rt_main_via_ptr;
int (*_rt_main_ptr)(int, char **) = main;

static_assert(sizeof(_rt_termios) == 36, "the kernel's i386 termios record");

constexpr unsigned raw_iflag_off = 0x400; // IXON
constexpr unsigned raw_lflag_off = 0x4b;  // ISIG, ICANON, ECHO, ECHONL

// Results are not looked at: descriptor 0 need not be a terminal.
static void raw_terminal() {
    _sys_ioctl(0, _RT_TCGETS, &_rt_saved_termios);
    _rt_raw_termios = _rt_saved_termios;
    _rt_raw_termios.c_iflag &= ~raw_iflag_off;
    _rt_raw_termios.c_lflag &= ~raw_lflag_off;
    _sys_ioctl(0, _RT_TCSETS, &_rt_raw_termios);
}

// Word by word: memcpy here would bring the string functions into every program.
static inline void copy_jmp(jmp_buf to, const jmp_buf from) {
    for (int i = 0; i < 16; ++i) to[i] = from[i];
}

static void run_constructors() {
    for (auto f = __preinit_array_start; f != __preinit_array_end; ++f) (*f)();
    for (auto f = __init_array_start; f != __init_array_end; ++f) (*f)();
}

// The program at the current level; an exit at this level comes back through the jump. Apart
// from _rt_start, so that no local of _rt_start lives across the setjmp.
[[gnu::noinline]] static int run_level(int argc, char **argv) {
    if (setjmp(_rt_exit_jmp) == 0)
        return _rt_main_via_ptr ? _rt_main_ptr(argc, argv) : main(argc, argv);
    return _rt_exit_status; // a status of 0 survives the jump this way
}

int _rt_start(int argc, char **argv) {
    // The first level has no enclosing level whose resume point would have to be kept, and it
    // never returns.
    bool first = _rt_nesting == 0;
    jmp_buf outer_jmp;
    if (!first) copy_jmp(outer_jmp, _rt_exit_jmp);
    int outer_status = _rt_exit_status;

    ++_rt_nesting;
    _io_stdin_file.fd = 0;
    _io_stdout_file.fd = 1;
    _io_stderr_file.fd = 2;
    if (first) {
        raw_terminal();
        _io_std_init();
        _heap_begin(&_heap_main);
        _heap_init(&_heap_main);
        // The stream table is zero-initialised storage and nothing can have filled a slot
        // before the first level, so it is empty here without a store; start-up does not
        // touch it, and a program that opens no stream does not link it. A nested level keeps
        // the table: the streams of every level stay open and are closed by the final shutdown.
        run_constructors();
    }

    int status = run_level(argc, argv);
    if (first) _rt_exit(status);
    copy_jmp(_rt_exit_jmp, outer_jmp);
    _rt_exit_status = outer_status;
    --_rt_nesting;
    return status;
}
