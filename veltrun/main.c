#include <stdio.h>

int main(void) {
    puts("welcome to veltrun");
    return 0;
}
