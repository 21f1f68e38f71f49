/* One line through printf, with a conversion so that the compiler cannot turn the call into
   puts: what a program that formats integers and strings costs to start, run and end. */
#include <stdio.h>

int main(void) {
    printf("hello, %s %d\n", "world", 1);
    return 0;
}
