/* Signals, abort and assert. Without an argument it checks the handler table in process;
   with one it runs a scenario that ends the process, for abort.py to check. */
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"

#define NDEBUG
#include <assert.h>
static int quiet_evaluations;
static void assert_quiet(void) {
    assert(++quiet_evaluations);
}
#undef NDEBUG
#include <assert.h>
static int loud_evaluations;
static void assert_loud(void) {
    assert(++loud_evaluations);
}

static int calls[8], last_sig = -99;
static void count(int sig) {
    last_sig = sig;
    if (sig >= 0 && sig < 8) ++calls[sig];
}
static int total_calls(void) {
    int i, n = 0;
    for (i = 0; i < 8; ++i) n += calls[i];
    return n;
}
static void other(int sig) {
    (void)sig;
}

static int table_is(void (*slot[7])(int)) {
    int i;
    for (i = 0; i < 7; ++i)
        if (_rt_sig_table[i] != slot[i]) return 0;
    return 1;
}

static void table(void) {
    static const struct {
        const char *name;
        int number, want;
    } numbers[] = {{"SIGABRT", SIGABRT, 1}, {"SIGINT", SIGINT, 2},   {"SIGILL", SIGILL, 3},
                   {"SIGFPE", SIGFPE, 4},   {"SIGSEGV", SIGSEGV, 5}, {"SIGTERM", SIGTERM, 6}};
    void (*want[7])(int);
    static const int outside[] = {-1, 7, 8, 100, INT_MAX, INT_MIN};
    int i, before;
    for (i = 0; i < (int)(sizeof numbers / sizeof *numbers); ++i)
        CHECK_INT_CASE(numbers[i].name, numbers[i].number, numbers[i].want);
    for (i = 0; i < 7; ++i) want[i] = SIG_DFL;
    CHECK(table_is(want));
    CHECK(SIG_DFL != SIG_IGN && SIG_DFL != SIG_ERR && SIG_IGN != SIG_ERR);

    /* With the default handler every signal but 1 does nothing. */
    for (i = 0; i < 7; ++i) {
        if (i == SIGABRT) continue;
        CHECK_INT_CASE("raise with the default handler", raise(i), 0);
    }
    CHECK(table_is(want));

    CHECK(signal(SIGINT, count) == count);
    want[SIGINT] = count;
    CHECK(table_is(want));
    CHECK_INT(raise(SIGINT), 0);
    CHECK_INT(last_sig, SIGINT);
    CHECK_INT(raise(SIGINT), 0);
    CHECK_INT(calls[SIGINT], 2);
    CHECK(table_is(want));
    /* The result is the handler just installed, not the one replaced. */
    CHECK(signal(SIGINT, other) == other);
    CHECK(signal(SIGINT, count) == count);

    CHECK(signal(0, count) == count);
    want[0] = count;
    CHECK_INT(raise(0), 0);
    CHECK_INT(calls[0], 1);

    /* A returning handler for 1: raise itself goes on. */
    CHECK(signal(SIGABRT, count) == count);
    CHECK_INT(raise(SIGABRT), 0);
    CHECK_INT(calls[SIGABRT], 1);
    CHECK(signal(SIGABRT, SIG_DFL) == SIG_DFL);

    CHECK(signal(SIGTERM, SIG_IGN) == SIG_IGN);
    want[SIGTERM] = SIG_IGN;
    CHECK_INT(raise(SIGTERM), 0);
    CHECK(table_is(want));

    /* Numbers outside the table: nothing stored, nothing called. */
    before = total_calls();
    for (i = 0; i < (int)(sizeof outside / sizeof *outside); ++i) {
        CHECK_INT_CASE("signal outside the table", signal(outside[i], count) == SIG_ERR, 1);
        CHECK_INT_CASE("raise outside the table", raise(outside[i]), -1);
    }
    CHECK(table_is(want));
    CHECK_INT(total_calls(), before);

    /* The default handler puts itself back into the slot it is called for. */
    _rt_sig_default(SIGINT);
    want[SIGINT] = SIG_DFL;
    CHECK(table_is(want));
    CHECK_INT(raise(SIGINT), 0);
    CHECK_INT(calls[SIGINT], 2);
    _rt_sig_default(7);
    _rt_sig_default(-1);
    CHECK(table_is(want));
}

static void asserts(void) {
    assert_quiet();
    CHECK_INT(quiet_evaluations, 0);
    assert_loud();
    CHECK_INT(loud_evaluations, 1);
}

static void on_abort(int sig) {
    printf("handler %d\n", sig);
}
static void at_exit(void) {
    puts("atexit");
}

/* Each scenario leaves output without a newline behind, which only the shutdown writes out. */
static int scenario(const char *what) {
    atexit(at_exit);
    fputs("pending", stdout);
    fputs("err", stderr);
    if (strcmp(what, "raise") == 0) {
        raise(SIGABRT);
    } else if (strcmp(what, "abort") == 0) {
        abort();
    } else if (strcmp(what, "abort-handler") == 0) {
        signal(SIGABRT, on_abort);
        abort();
    } else if (strcmp(what, "abort-ignored") == 0) {
        signal(SIGABRT, SIG_IGN);
        abort();
    } else if (strcmp(what, "default-again") == 0) {
        signal(SIGABRT, on_abort);
        signal(SIGABRT, SIG_DFL);
        raise(SIGABRT);
    } else if (strcmp(what, "assert") == 0) {
        assert(1 + 1 == 3);
    } else if (strcmp(what, "assert-handler") == 0) {
        signal(SIGABRT, on_abort);
        assert(sizeof(int) == 2);
    } else {
        return 2;
    }
    puts(" returned");
    return 0;
}

int main(int argc, char **argv) {
    if (argc > 1) return scenario(argv[1]);
    table();
    asserts();
    return check_done();
}
