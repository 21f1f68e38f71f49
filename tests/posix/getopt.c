/* getopt over a table of command lines: grouped letters, arguments in the same element and
   the next, "--", "-" and operands, unknown letters and missing arguments with and without the
   leading ":", "+", and a scan begun again by setting optind. Each case's calls are written as
   one line: "a" for an option, "b=x" with its argument, "?c" and ":c" for errors with optopt,
   and "|n" for optind after the -1 (POSIX's: past argc after a missing argument). The messages on
   stderr are checked by kernel.py. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include "check.h"

static void run(const char *optstring, char **argv, char *out) {
    int argc = 0, c;
    while (argv[argc]) ++argc;
    optind = 1;
    *out = 0;
    while ((c = getopt(argc, argv, optstring)) != -1) {
        char *e = out + strlen(out);
        if (c == '?' || c == ':')
            sprintf(e, "%c%c ", c, optopt);
        else if (optarg && strchr(optstring, c) && strchr(optstring, c)[1] == ':')
            sprintf(e, "%c=%s ", c, optarg);
        else
            sprintf(e, "%c ", c);
        optarg = NULL;
    }
    sprintf(out + strlen(out), "|%d", optind);
}

int main(void) {
    static const struct {
        const char *optstring, *args[7], *want;
    } cases[] = {
        {"ab", {"p", "-a", "-b", NULL}, "a b |3"},
        {"ab", {"p", "-ab", "x", NULL}, "a b |2"},
        {"ab", {"p", "x", "-a", NULL}, "|1"}, /* the first operand ends the options */
        {"ab", {"p", NULL}, "|1"},
        {"ab", {"p", "-", "-a", NULL}, "|1"}, /* "-" is an operand */
        {"ab", {"p", "--", "-a", NULL}, "|2"},
        {"ab", {"p", "-a", "--", NULL}, "a |3"},
        {"ab", {"p", "-a", "---", NULL}, "a ?- ?- |3"},
        {"a:b", {"p", "-afile", "-b", NULL}, "a=file b |3"},
        {"a:b", {"p", "-a", "file", "-b", NULL}, "a=file b |4"},
        {"a:b", {"p", "-ba", "-b", NULL}, "b a=-b |3"}, /* the next element, even "-b" */
        {"a:b", {"p", "-a", "--", NULL}, "a=-- |3"},
        {"a:b", {"p", "-a", "", "x", NULL}, "a= |3"},
        {"a:b", {"p", "-a", NULL}, "?a |3"}, /* missing: optind passes argc */
        {":a:b", {"p", "-a", NULL}, ":a |3"},
        {":a:b", {"p", "-x", "-b", NULL}, "?x b |3"},
        {"ab", {"p", "-axb", NULL}, "a ?x b |2"},
        {"ab", {"p", "-:", NULL}, "?: |2"}, /* ":" is never an option */
        {"+ab", {"p", "-a", "x", "-b", NULL}, "a |2"},
        {"+:a:", {"p", "-a", NULL}, ":a |3"},
        {"a::b", {"p", "-afoo", "-a", "bar", NULL}, "a=foo a |3"},
        {"ab", {"p", "-?", NULL}, "?? |2"},
        {"a1b", {"p", "-1a", NULL}, "1 a |2"},
    };
    char out[200];
    unsigned i;
    opterr = 0;
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
        char *argv[7];
        unsigned k;
        for (k = 0; k < 7; ++k) argv[k] = (char *)cases[i].args[k];
        run(cases[i].optstring, argv, out);
        CHECK_STR_CASE(cases[i].want, out, cases[i].want);
    }

    /* optind set back to 1 after the end, or to 0 in the middle of an element, begins the scan
       again. */
    {
        char *argv[] = {"p", "-abc", "-d", NULL};
        optind = 1;
        CHECK_INT(getopt(3, argv, "abcd"), 'a');
        CHECK_INT(getopt(3, argv, "abcd"), 'b');
        optind = 0;
        CHECK_INT(getopt(3, argv, "abcd"), 'a');
        CHECK_INT(getopt(3, argv, "abcd"), 'b');
        CHECK_INT(getopt(3, argv, "abcd"), 'c');
        CHECK_INT(getopt(3, argv, "abcd"), 'd');
        CHECK_INT(getopt(3, argv, "abcd"), -1);
        CHECK_INT(optind, 3);
        CHECK_INT(getopt(3, argv, "abcd"), -1); /* and stays at the end */
        optind = 1;
        CHECK_INT(getopt(3, argv, "abcd"), 'a');
    }
    /* A null pointer in argv before argc ends the options. */
    {
        char *argv[] = {"p", "-a", NULL, "-b", NULL};
        optind = 1;
        CHECK_INT(getopt(4, argv, "ab"), 'a');
        CHECK_INT(getopt(4, argv, "ab"), -1);
        CHECK_INT(optind, 2);
    }
    return check_done();
}
