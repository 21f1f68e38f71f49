/* The same CSV, each row converted by one sscanf with eight %lf.
   bench/run input: csv */
#include "csv_read.h"

static int parse(const char *p, double *sum) {
    double v[8];
    int i, n = sscanf(p, "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                      &v[5], &v[6], &v[7]);
    for (i = 0; i < n; ++i) *sum += scaled(v[i]);
    return n;
}

int main(int argc, char **argv) {
    return argc < 2 ? 1 : read_rows(argv[1], parse);
}
