/* The pseudo-random numbers of the randomised test programs: xorshift128 on 32-bit words, so that
   a seed gives the same sequence with every compiler. */
#ifndef VELT_TEST_XORSHIFT_H
#define VELT_TEST_XORSHIFT_H

#include "check.h"

static unsigned long xs_state[4] = {0x12345678UL, 0x9e3779b9UL, 0x0fedcba9UL, 0x87654321UL};

/* Starts the sequence of the given seed. */
CHECK_FN void xs_seed(unsigned long seed) {
    xs_state[0] ^= seed;
    xs_state[2] += seed * 2654435761UL;
}

CHECK_FN unsigned long xs_next(void) {
    unsigned long t = xs_state[3], s = xs_state[0];
    xs_state[3] = xs_state[2];
    xs_state[2] = xs_state[1];
    xs_state[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    xs_state[0] = (t ^ s ^ (s >> 19)) & 0xffffffffUL;
    return xs_state[0];
}

#endif
