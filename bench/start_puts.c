/* The smallest program that writes: one line through puts, from the entry point to the exit
   system call. Its file size is what a program that only writes lines costs. */
#include <stdio.h>

int main(void) {
    puts("hello, world");
    return 0;
}
