/* The environment and the command processor. Each argument is a name: the program prints
   "NAME=value" or "NAME absent" for it, at the first start level and again at a nested one,
   whose argument vector is followed by other strings. With the argument "-system" it checks
   that system runs nothing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"

static int names;
static char **name_list;

static void show(const char *level) {
    int i;
    for (i = 0; i < names; ++i) {
        const char *v = getenv(name_list[i]);
        if (v)
            printf("%s %s=%s\n", level, name_list[i], v);
        else
            printf("%s %s absent\n", level, name_list[i]);
    }
}

static int nested(int argc, char **argv) {
    (void)argc;
    (void)argv;
    show("nested");
    return 0;
}

static void test_system(void) {
    CHECK_INT(system(NULL), 0);
    CHECK_INT(system("echo ran > ran.tmp"), -1);
    CHECK_INT(system(""), -1);
    CHECK_INT(_sys_open("ran.tmp", 0, 0), -2);
}

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "-system") == 0) {
        test_system();
        return check_done();
    }
    {
        /* What follows a nested level's argv is not an environment. */
        static char *vector[] = {"nested", NULL, "A=nested", NULL};
        names = argc - 1;
        name_list = argv + 1;
        show("first");
        _rt_main_ptr = nested;
        _rt_main_via_ptr = 1;
        _rt_start(1, vector);
    }
    return 0;
}
