// getopt: the options of a command line, as POSIX's utility syntax has them.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

char *optarg;
int optind = 1, opterr = 1, optopt;

// Where the scan stands inside argv[px_opt_index]: the offset of the next option letter, 0
// before an element is begun. A program that moves optind starts afresh at the element it
// names or another argv, and an optind of 0 (as other getopts take it) starts again at 1.
static int px_opt_index;
static int px_opt_place;
static const char *px_opt_arg;

static void complain(char *const argv[], const char *what, int c) {
    if (argv[0]) fputs(argv[0], stderr);
    fputs(what, stderr);
    putc(c, stderr);
    putc('\n', stderr);
}

int getopt(int argc, char *const argv[], const char *optstring) {
    if (*optstring == '+') ++optstring;
    bool quiet = *optstring == ':';
    if (quiet) ++optstring;

    if (optind == 0) optind = 1, px_opt_place = 0;
    if (optind < 0) return -1;
    if (px_opt_place == 0 || px_opt_index != optind || optind >= argc ||
        px_opt_arg != argv[optind]) {
        px_opt_place = 0;
        if (optind >= argc || !argv[optind]) return -1;
        const char *arg = argv[optind];
        if (arg[0] != '-' || arg[1] == 0) return -1;
        if (arg[1] == '-' && arg[2] == 0) {
            ++optind;
            return -1;
        }
        px_opt_index = optind;
        px_opt_arg = arg;
        px_opt_place = 1;
    }

    const char *arg = argv[optind];
    int c = static_cast<unsigned char>(arg[px_opt_place++]);
    bool last = arg[px_opt_place] == 0;
    const char *found = c == ':' ? nullptr : strchr(optstring, c);
    if (!found || found[1] != ':') {
        if (last) ++optind, px_opt_place = 0;
        if (found) return c;
        optopt = c;
        if (opterr && !quiet) complain(argv, ": illegal option -- ", c);
        return '?';
    }

    int at = px_opt_place;
    px_opt_place = 0;
    if (!last) {
        optarg = const_cast<char *>(arg) + at;
        ++optind;
        return c;
    }
    // "x::", an argument only in the same element, is an extension other getopts have.
    if (found[2] == ':') {
        optarg = nullptr;
        ++optind;
        return c;
    }
    // The argument is the next element; there is none when optind passes argc.
    optind += 2;
    if (optind > argc) {
        optarg = nullptr;
        optopt = c;
        if (quiet) return ':';
        if (opterr) complain(argv, ": option requires an argument -- ", c);
        return '?';
    }
    optarg = argv[optind - 1];
    return c;
}
