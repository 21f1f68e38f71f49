// The pseudo-random numbers: ISO C's example generator, modulo 2^32.
#include <stdlib.h>
#include <velt/strings.h>

unsigned int _util_rand_state = 1;

void srand(unsigned int seed) {
    _util_rand_state = seed;
}

int rand() {
    _util_rand_state = _util_rand_state * 0x41C64E6Du + 0x3039u;
    return static_cast<int>((_util_rand_state >> 16) & RAND_MAX);
}
