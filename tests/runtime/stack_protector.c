/* Built with -fstack-protector-all: every function keeps the canary. "guard" prints the guard
   chosen at start-up; "smash" runs over a local array. stack_protector.py checks both. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern unsigned long __stack_chk_guard;

__attribute__((noinline)) static void fill(int c, size_t n) {
    char local[8];
    char *p = local;
    /* Hidden from the optimiser, which would otherwise stop at the end of the array (running
       past it being undefined) and keep the canary whole. One memset, so that at -O0 no local
       of this frame that the overrun reaches is used again before the canary is checked. */
    __asm__("" : "+r"(p));
    memset(p, c, n);
    __asm__ volatile("" : : "r"(p) : "memory"); /* the bytes are used */
}

static void mark(void) {
    puts("atexit");
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    atexit(mark);
    if (strcmp(what, "guard") == 0) {
        fill('a', 8);
        printf("%lx\n", __stack_chk_guard);
        return 0;
    }
    if (strcmp(what, "smash") == 0) {
        fputs("pending", stdout);
        fill('a', strlen(what) * 16);
        puts("survived");
        return 0;
    }
    return 100;
}
