/* A one-line tool, started 1000 times in a row: its argument converted with strtol and one
   line printed.
   bench/run argument: 12345
   bench/run starts: 1000
   bench/run design: start-up and exit read and set the terminal's settings on descriptor 0 */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    long n;
    if (argc < 2) return 1;
    n = strtol(argv[1], NULL, 10);
    printf("%ld squared is %ld\n", n, n * n);
    return 0;
}
