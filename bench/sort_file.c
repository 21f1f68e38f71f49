/* The lines of a 20 MB text sorted with qsort and strcmp and written with fputs to a file.
   bench/run input: text20
   bench/run output: file */
#include "sort_lines.h"

int main(int argc, char **argv) {
    FILE *out;
    if (argc < 3 || !(out = fopen(argv[2], "w"))) return 1;
    return sort_lines(argv[1], out);
}
