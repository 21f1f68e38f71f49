/* The same sort written to standard output, which the measured runs send to a regular file.
   bench/run input: text20
   bench/run stdout: file
   bench/run design: stdout is line buffered, so that each line is one kernel write */
#include "sort_lines.h"

int main(int argc, char **argv) {
    if (argc < 2) return 1;
    return sort_lines(argv[1], stdout);
}
