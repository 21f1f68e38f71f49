/* Every way a program can end, one per run, chosen by the first argument: returning from main,
   exit, abort, a failed assert, a heap corruption check, exit at a nested start level, and exit
   from an atexit function. Before it ends it writes on stdout whether the terminal on
   descriptor 0 is raw at that moment, for terminal.py, which checks that the terminal is as it
   found it afterwards. */
#include <assert.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>

/* ICANON, ECHO and ISIG off, as start-up leaves them. */
static void show_mode(void) {
    struct _rt_termios now;
    memset(&now, 0, sizeof now);
    _sys_ioctl(0, _RT_TCGETS, &now);
    fputs((now.c_lflag & 0x0b) == 0 ? "raw\n" : "cooked\n", stdout);
    fflush(stdout);
}

static void exit_again(void) {
    exit(6);
}

static int nested_main(int argc, char **argv) {
    (void)argc;
    (void)argv;
    exit(7);
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    show_mode();
    if (!strcmp(what, "return")) return 3;
    if (!strcmp(what, "exit")) exit(4);
    if (!strcmp(what, "abort")) abort();
    if (!strcmp(what, "assert")) assert(what[0] == 'x');
    if (!strcmp(what, "double-free")) {
        char *p = malloc(10);
        free(p);
        free(p);
    }
    if (!strcmp(what, "nested")) {
        char *args[] = {"nested", 0};
        _rt_main_via_ptr = 1;
        _rt_main_ptr = nested_main;
        printf("nested status %d\n", _rt_start(1, args));
        show_mode();
        return 5;
    }
    if (!strcmp(what, "atexit-exit")) {
        atexit(exit_again);
        exit(2);
    }
    return 100;
}
