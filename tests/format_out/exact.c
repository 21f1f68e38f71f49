/* The floating texts that exact.py checks against the exact decimal values of the doubles.

   exact grid HEX...      for each double, given by the 16 hexadecimal digits of its bits, the
                          texts under %.*f, %.*e and %.*g at each precision of the grid below,
                          one a line in that order
   exact random SEED N    N random doubles, each with a random letter f, e or g and a random
                          precision from 0 to 20: a line "HEX LETTER PRECISION TEXT" each

   The random doubles come from three sources in turn: any bit pattern but an infinity or a NaN
   (the whole range, subnormals included), exponents within 2^70 of 1 (where fixed notation
   shows digits), and short binary fractions m / 2^j (exact halves at many precisions). */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>

static const int grid[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,
                           14, 15, 16, 17, 18, 19, 20, 25, 30, 40, 60, 120, 400, 1100};

/* Room for the longest text: f of the largest double at precision 1100 is 1410 characters. */
static char out[1 << 16];
static size_t used;

static void flush_out(void) {
    size_t done = 0;
    while (done < used) {
        int n = _sys_write(1, out + done, used - done);
        if (n <= 0) break;
        done += (size_t)n;
    }
    used = 0;
}

static void emit(double v, int letter, int precision) {
    char format[5];
    strcpy(format, "%.*f");
    format[3] = (char)letter;
    if (used > sizeof out - 2000) flush_out();
    used += (size_t)sprintf(out + used, format, precision, v);
    out[used++] = '\n';
}

static void put_hex(unsigned long w) {
    int i;
    for (i = 28; i >= 0; i -= 4) out[used++] = "0123456789abcdef"[(w >> i) & 15];
}

/* The double of bits hi:lo (the IEEE layout, stored low word first). */
static double from_bits(unsigned long hi, unsigned long lo) {
    double v;
    unsigned long w[2];
    w[0] = lo;
    w[1] = hi;
    memcpy(&v, w, sizeof v);
    return v;
}

static int parse_hex(const char *s, unsigned long *hi, unsigned long *lo) {
    int i;
    *hi = *lo = 0;
    if (strlen(s) != 16) return 0;
    for (i = 0; i < 16; ++i) {
        const char *d = strchr("0123456789abcdef", s[i]);
        if (!d || !*d) return 0;
        if (i < 8)
            *hi = *hi << 4 | (unsigned long)(d - "0123456789abcdef");
        else
            *lo = *lo << 4 | (unsigned long)(d - "0123456789abcdef");
    }
    return 1;
}

static unsigned long state[4];

/* xorshift128: shifts and exclusive ors on 32-bit words. */
static unsigned long next(void) {
    unsigned long t = state[3];
    unsigned long s = state[0];
    state[3] = state[2];
    state[2] = state[1];
    state[1] = s;
    t ^= (t << 11) & 0xffffffffUL;
    t ^= t >> 8;
    state[0] = (t ^ s ^ (s >> 19)) & 0xffffffffUL;
    return state[0];
}

static unsigned long below(unsigned long n) {
    return next() % n;
}

static void random_double(long i, unsigned long *hi, unsigned long *lo) {
    unsigned long sign = next() & 0x80000000UL;
    if (i % 3 == 0) {
        do {
            *hi = next();
            *lo = next();
        } while ((*hi >> 20 & 0x7ff) == 0x7ff);
    } else if (i % 3 == 1) {
        *hi = sign | (1023 - 70 + below(141)) << 20 | (next() & 0xfffff);
        *lo = next();
    } else {
        /* m / 2^j with m of 1 to 30 bits and j from 0 to 40, made exactly */
        double v = (double)((next() >> below(32)) | 1);
        int j = (int)below(41);
        while (j--) v /= 2;
        memcpy(lo, &v, sizeof *lo);
        memcpy(hi, (char *)&v + 4, sizeof *hi);
        *hi |= sign;
    }
}

int main(int argc, char **argv) {
    int i;
    if (argc >= 2 && !strcmp(argv[1], "grid")) {
        for (i = 2; i < argc; ++i) {
            unsigned long hi, lo;
            size_t l, p;
            if (!parse_hex(argv[i], &hi, &lo)) return 2;
            for (l = 0; l < 3; ++l)
                for (p = 0; p < sizeof grid / sizeof grid[0]; ++p)
                    emit(from_bits(hi, lo), "feg"[l], grid[p]);
        }
    } else if (argc == 4 && !strcmp(argv[1], "random")) {
        long n = 0, count = 0;
        const char *c;
        for (c = argv[2]; *c; ++c) n = n * 10 + (*c - '0');
        for (c = argv[3]; *c; ++c) count = count * 10 + (*c - '0');
        state[0] = 0x9e3779b9UL ^ (unsigned long)n;
        state[1] = 0x243f6a88UL;
        state[2] = 0xb7e15162UL;
        state[3] = 0x85a308d3UL ^ (unsigned long)(n >> 16);
        for (n = 0; n < count; ++n) {
            unsigned long hi, lo;
            int letter = "feg"[below(3)];
            int precision = (int)below(21);
            random_double(n, &hi, &lo);
            if (used > sizeof out - 2000) flush_out();
            put_hex(hi);
            put_hex(lo);
            used += (size_t)sprintf(out + used, " %c %d ", letter, precision);
            emit(from_bits(hi, lo), letter, precision);
        }
    } else {
        return 2;
    }
    flush_out();
    return 0;
}
