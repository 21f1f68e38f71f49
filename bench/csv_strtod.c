/* A CSV of numbers, 200,000 rows of eight, each field converted with strtod.
   bench/run input: csv */
#include <stdlib.h>
#include "csv_read.h"

static int parse(const char *p, double *sum) {
    int n = 0;
    while (*p && *p != '\n') {
        char *end;
        double v = strtod(p, &end);
        if (end == p) return -1;
        *sum += scaled(v);
        ++n;
        p = *end == ',' ? end + 1 : end;
    }
    return n;
}

int main(int argc, char **argv) {
    return argc < 2 ? 1 : read_rows(argv[1], parse);
}
