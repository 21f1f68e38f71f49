/* The accuracy tool's test program: built against each C library by tools/accuracy. It is
   given one maths function's name, reads pairs of doubles (the arguments) from stdin until
   the end, and writes two doubles for each pair: the result and, for frexp and modf, the
   second result (ldexp takes its second argument as an int). Calls go through pointers, so
   that the compiler cannot put its own code in place of the library's. Built with ACCURACY_C99
   defined it also knows the functions of ISO C 1999, which not every library has. */
#include <math.h>
#include <string.h>
#if defined(__has_include)
#if __has_include(<velt/runtime.h>)
#include <velt/runtime.h>
#define read_fd(b, n) _sys_read(0, b, n)
#define write_fd(b, n) _sys_write(1, b, n)
#endif
#endif
#ifndef read_fd
#include <unistd.h>
#define read_fd(b, n) read(0, b, n)
#define write_fd(b, n) write(1, b, n)
#endif

typedef double (*fn1)(double);
typedef double (*fn2)(double, double);

static const struct {
    const char *name;
    fn1 one;
    fn2 two;
} table[] = {
    {"acos", acos, 0},   {"asin", asin, 0},   {"atan", atan, 0},   {"atan2", 0, atan2},
    {"cos", cos, 0},     {"sin", sin, 0},     {"tan", tan, 0},     {"cosh", cosh, 0},
    {"sinh", sinh, 0},   {"tanh", tanh, 0},   {"exp", exp, 0},     {"log", log, 0},
    {"log10", log10, 0}, {"pow", 0, pow},     {"sqrt", sqrt, 0},   {"ceil", ceil, 0},
    {"fabs", fabs, 0},   {"floor", floor, 0}, {"fmod", 0, fmod},
#ifdef ACCURACY_C99
    {"acosh", acosh, 0}, {"asinh", asinh, 0}, {"atanh", atanh, 0},   {"cbrt", cbrt, 0},
    {"erf", erf, 0},     {"erfc", erfc, 0},   {"exp2", exp2, 0},     {"expm1", expm1, 0},
    {"log1p", log1p, 0}, {"log2", log2, 0},   {"logb", logb, 0},     {"rint", rint, 0},
    {"round", round, 0}, {"trunc", trunc, 0}, {"hypot", 0, hypot},   {"fdim", 0, fdim},
    {"remainder", 0, remainder}, {"nextafter", 0, nextafter}, {"lgamma", lgamma, 0},
    {"tgamma", tgamma, 0},
#endif
};

#ifdef ACCURACY_C99
/* The float and long double forms, by the double function's name and f or l. A float result is
   written as a double; a long double one as two doubles that hold its bits as integers: the sign
   and exponent field times 2^32 plus the mantissa's high word, and its low word. */
typedef float (*ff1)(float);
typedef float (*ff2)(float, float);
typedef long double (*fl1)(long double);
typedef long double (*fl2)(long double, long double);
#define FORMS1(F) {#F, F##f, 0, F##l, 0}
#define FORMS2(F) {#F, 0, F##f, 0, F##l}
static const struct {
    const char *name;
    ff1 f1;
    ff2 f2;
    fl1 l1;
    fl2 l2;
} forms[] = {
    FORMS1(acos),  FORMS1(asin),  FORMS1(atan),  FORMS2(atan2), FORMS1(cos),   FORMS1(sin),
    FORMS1(tan),   FORMS1(cosh),  FORMS1(sinh),  FORMS1(tanh),  FORMS1(exp),   FORMS1(log),
    FORMS1(log10), FORMS2(pow),   FORMS1(sqrt),  FORMS1(ceil),  FORMS1(floor), FORMS2(fmod),
    FORMS1(acosh), FORMS1(asinh), FORMS1(atanh), FORMS1(cbrt),  FORMS1(erf),   FORMS1(erfc),
    FORMS1(exp2),  FORMS1(expm1), FORMS1(log1p), FORMS1(log2),  FORMS1(lgamma), FORMS1(tgamma),
    FORMS2(hypot),
};
#endif

static double in[2048], out[2048];

static long fill(char *p, long n) {
    long got = 0;
    while (got < n) {
        long r = (long)read_fd(p + got, (size_t)(n - got));
        if (r <= 0) break;
        got += r;
    }
    return got;
}

static int flush(const char *p, long n) {
    while (n > 0) {
        long w = (long)write_fd(p, (size_t)n);
        if (w <= 0) return 0;
        p += w;
        n -= w;
    }
    return 1;
}

int main(int argc, char **argv) {
    fn1 volatile one = 0;
    fn2 volatile two = 0;
    double (*volatile fx)(double, int *) = frexp;
    double (*volatile ld)(double, int) = ldexp;
    double (*volatile mf)(double, double *) = modf;
    int kind = 0;
    unsigned i;
    long n, k;
    if (argc != 2) return 2;
    for (i = 0; i < sizeof table / sizeof table[0]; ++i) {
        if (strcmp(argv[1], table[i].name) == 0) {
            one = table[i].one;
            two = table[i].two;
            kind = one ? 1 : 2;
        }
    }
#ifdef ACCURACY_C99
    {
        size_t len = strlen(argv[1]);
        ff1 volatile f1 = 0;
        ff2 volatile f2 = 0;
        fl1 volatile l1 = 0;
        fl2 volatile l2 = 0;
        for (i = 0; len > 1 && i < sizeof forms / sizeof forms[0]; ++i) {
            if (strncmp(argv[1], forms[i].name, len - 1) || forms[i].name[len - 1]) continue;
            if (argv[1][len - 1] == 'f') kind = forms[i].f1 ? 6 : 7;
            if (argv[1][len - 1] == 'l') kind = forms[i].l1 ? 8 : 9;
            f1 = forms[i].f1, f2 = forms[i].f2, l1 = forms[i].l1, l2 = forms[i].l2;
        }
        if (kind >= 6) {
            while ((n = fill((char *)in, (long)sizeof in) / 16) > 0) {
                for (k = 0; k < n; ++k) {
                    double x = in[2 * k], y = in[2 * k + 1];
                    volatile double hi, lo = 0;
                    volatile float rounded;
                    long double r;
                    switch (kind) {
                    /* Stored as a caller stores it: the x87 may hand back more than a float. */
                    case 6: rounded = f1((float)x), hi = rounded; break;
                    case 7: rounded = f2((float)x, (float)y), hi = rounded; break;
                    default: {
                        unsigned long w[3];
                        r = kind == 8 ? l1(x) : l2(x, y);
                        memset(w, 0, sizeof w);
                        memcpy(w, &r, 10);
                        hi = (double)(w[2] & 0xffff) * 4294967296.0 + (double)w[1];
                        lo = (double)w[0];
                        break;
                    }
                    }
                    out[2 * k] = hi;
                    out[2 * k + 1] = lo;
                }
                if (!flush((const char *)out, n * 16)) return 1;
            }
            return 0;
        }
    }
#endif
    if (strcmp(argv[1], "frexp") == 0) kind = 3;
    if (strcmp(argv[1], "ldexp") == 0) kind = 4;
    if (strcmp(argv[1], "modf") == 0) kind = 5;
    if (!kind) return 2;
    while ((n = fill((char *)in, (long)sizeof in) / 16) > 0) {
        for (k = 0; k < n; ++k) {
            double x = in[2 * k], y = in[2 * k + 1], aux = 0, r;
            int e = 0;
            switch (kind) {
            case 1: r = one(x); break;
            case 2: r = two(x, y); break;
            case 3: r = fx(x, &e); aux = e; break;
            case 4: r = ld(x, (int)y); break;
            default: r = mf(x, &aux); break;
            }
            out[2 * k] = r;
            out[2 * k + 1] = aux;
        }
        if (!flush((const char *)out, n * 16)) return 1;
    }
    return 0;
}
