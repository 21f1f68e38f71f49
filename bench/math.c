/* The maths functions over many arguments: sin, exp, log, pow, sqrt and atan2 in turn, each
   over its useful range, from tables of arguments made once. The checksum counts thousandths
   of every result, so that libraries whose results differ in the last bit still agree. */
#include <math.h>
#include <stdio.h>

#define ARGS 4096
#define ROUNDS 150

static double a_sin[ARGS], a_exp[ARGS], a_log[ARGS], a_powx[ARGS], a_powy[ARGS];
static double a_sqrt[ARGS], a_aty[ARGS], a_atx[ARGS];

static unsigned long seed = 12345;

/* A uniform double in [0, 1) from a 32-bit linear congruential generator. */
static double uniform(void) {
    seed = seed * 1103515245UL + 12345UL;
    return (double)(seed >> 8 & 0xffffffUL) / 16777216.0;
}

/* 2^n for |n| <= 1000, by halving or doubling. */
static double power2(int n) {
    double p = 1;
    for (; n > 0; --n) p *= 2;
    for (; n < 0; ++n) p /= 2;
    return p;
}

static unsigned long tally(double r) {
    double s = r > 1e9 || r < -1e9 ? r / 1e300 : r;
    return (unsigned long)(long)(s * 1000.0);
}

int main(void) {
    unsigned long sum = 0;
    int i, k;
    for (i = 0; i < ARGS; ++i) {
        a_sin[i] = (uniform() - 0.5) * (i & 7 ? 20.0 : 2000.0);
        a_exp[i] = (uniform() - 0.5) * 1400.0;
        a_log[i] = (1 + uniform()) * power2((int)(uniform() * 2000) - 1000);
        a_powx[i] = uniform() * 100.0;
        a_powy[i] = (uniform() - 0.5) * 40.0;
        a_sqrt[i] = (1 + uniform()) * power2((int)(uniform() * 200) - 100);
        a_aty[i] = uniform() - 0.5;
        a_atx[i] = uniform() - 0.5;
    }
    for (k = 0; k < ROUNDS; ++k) {
        for (i = 0; i < ARGS; ++i) {
            sum += tally(sin(a_sin[i]));
            sum += tally(exp(a_exp[i]));
            sum += tally(log(a_log[i]));
            sum += tally(pow(a_powx[i], a_powy[i]));
            sum += tally(sqrt(a_sqrt[i]));
            sum += tally(atan2(a_aty[i], a_atx[i]));
        }
    }
    printf("%ld calls, checksum %lu\n", (long)ROUNDS * ARGS * 6, sum & 0xffffffffUL);
    return 0;
}
