/* time and clock as the kernel answers them; with the argument "unavailable" both calls are
   expected to have failed (the script makes the kernel refuse them), and both give -1. */
#include <string.h>
#include <time.h>
#include <velt/runtime.h>
#include "check.h"

static volatile unsigned long spin;

int main(int argc, char **argv) {
    time_t t = 12345;
    if (argc > 1 && strcmp(argv[1], "unavailable") == 0) {
        CHECK_INT(time(&t), -1);
        CHECK_INT(t, -1);
        CHECK_INT(time(NULL), -1);
        CHECK_INT(clock(), -1);
    } else {
        time_t now = time(&t), start;
        clock_t c0 = clock(), c;
        CHECK_INT(t, now);
        CHECK(now > 1700000000L);
        CHECK(now - _sys_time(NULL) <= 0 && _sys_time(NULL) - now <= 1);
        CHECK_INT(CLOCKS_PER_SEC, 100);
        CHECK(c0 >= 0 && c0 < 100);
        /* Processor time goes up while the process computes, within a few seconds at most. */
        start = time(NULL);
        do {
            unsigned i;
            for (i = 0; i < 100000; ++i) spin += i;
            c = clock();
        } while (c <= c0 && time(NULL) - start < 10);
        CHECK(c > c0);
    }
    return check_done();
}
