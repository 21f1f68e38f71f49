/* What csv_strtod.c and csv_sscanf.c share: the rows of a CSV of numbers read with fgets, each
   row handed to the workload's parse, and a checksum of the values: each scaled by a million
   and rounded (every number of the input has at most six decimals, so that a last-bit
   difference between libraries cannot change it), summed in order. */
#include <math.h>
#include <stdio.h>

static char row[512];

static int read_rows(const char *path, int (*parse)(const char *row, double *sum)) {
    FILE *in = fopen(path, "r");
    unsigned long rows = 0;
    double sum = 0;
    if (!in) return 1;
    while (fgets(row, sizeof row, in)) {
        if (parse(row, &sum) != 8) return 1;
        ++rows;
    }
    fclose(in);
    printf("%lu rows, sum %.0f\n", rows, sum);
    return 0;
}

static double scaled(double v) {
    return floor(v * 1e6 + 0.5);
}
