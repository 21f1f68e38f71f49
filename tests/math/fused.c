/* The helper of fused.py: reads triples of doubles (x, y, z) from standard input until its end
   and writes, for each, fma(x, y, z), remquo(x, y, &q) and q, as three doubles. */
#include <math.h>

#include "check.h"

static double in[3 * 512], out[3 * 512];

int main(void) {
    for (;;) {
        long got = 0, r, k;
        while (got < (long)sizeof in &&
               (r = _sys_read(0, (char *)in + got, sizeof in - (unsigned long)got)) > 0)
            got += r;
        if (got <= 0) break;
        for (k = 0; k < got / 24; ++k) {
            int q = 0;
            out[3 * k] = fma(in[3 * k], in[3 * k + 1], in[3 * k + 2]);
            out[3 * k + 1] = remquo(in[3 * k], in[3 * k + 1], &q);
            out[3 * k + 2] = q;
        }
        if (_sys_write(1, (const char *)out, (unsigned long)(got / 24 * 24)) < 0) return 1;
    }
    return 0;
}
