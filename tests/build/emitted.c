/* Code for which gcc and clang emit calls of their own: 64-bit arithmetic, conversions and
   bit counts, overflow checks, complex arithmetic, powers, large atomics, block copies and fills,
   and the library calls the optimisers substitute (puts for printf, fwrite for fputs, calloc for
   malloc and memset, memcpy for a loop, ...). tests/build/emitted.py compiles it at every
   optimisation level and checks that every symbol it needs is velt's. Only compiled, never run. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef unsigned long long u64;
typedef long long i64;

u64 to_u64(double d, float f, long double l) {
    return (u64)d + (u64)f + (u64)l;
}
i64 to_i64(double d, float f, long double l) {
    return (i64)d + (i64)f + (i64)l;
}
unsigned to_u32(double d, float f, long double l) {
    return (unsigned)d + (unsigned)f + (unsigned)l;
}
double from_u64(u64 x) {
    return (double)x + (float)x + (long double)x;
}
double from_i64(i64 x) {
    return (double)x + (float)x + (long double)x;
}
double from_u32(unsigned x) {
    return (double)x + (float)x + (long double)x;
}

i64 arithmetic(i64 a, i64 b, u64 c, u64 d, int n) {
    return a * b + a / b + a % b + (i64)(c / d) + (i64)(c % d) + (a << n) + (a >> n) +
           (i64)(c >> n);
}

int bits(unsigned x, u64 y, int z, i64 w) {
    return __builtin_popcount(x) + __builtin_popcountll(y) + __builtin_ctz(x) + __builtin_ctzll(y) +
           __builtin_clz(x) + __builtin_clzll(y) + __builtin_ffs(z) + __builtin_ffsll(w) +
           __builtin_parity(x) + __builtin_parityll(y) + __builtin_clrsb(z) + __builtin_clrsbll(w) +
           (int)__builtin_bswap32(x) + (int)__builtin_bswap64(y) + __builtin_popcountl(x);
}

int overflows(i64 a, i64 b, u64 c, u64 d, int e, int f) {
    i64 r;
    u64 u;
    int i;
    return __builtin_mul_overflow(a, b, &r) + __builtin_mul_overflow(c, d, &u) +
           __builtin_add_overflow(a, b, &r) + __builtin_sub_overflow(c, d, &u) +
           __builtin_mul_overflow(e, f, &i) + __builtin_mul_overflow(a, c, &i);
}

double _Complex cmul(double _Complex a, double _Complex b) {
    return a * b / b;
}
float _Complex cmulf(float _Complex a, float _Complex b) {
    return a * b / b;
}
long double _Complex cmull(long double _Complex a, long double _Complex b) {
    return a * b / b;
}

double powers(double x, float f, long double l, int n) {
    return __builtin_powi(x, n) + __builtin_powif(f, n) + __builtin_powil(l, n) + pow(x, 2.0) +
           pow(x, 0.5) + pow(x, -1.0) + pow(x, n);
}

struct big {
    int a[100];
};

void blocks(struct big *a, const struct big *b, char *p, const char *q, int n) {
    int i;
    struct big zero = {{0}};
    *a = *b;
    a[1] = zero;
    for (i = 0; i < n; i++) p[i] = 0;
    for (i = 0; i < n; i++) p[i + n] = q[i];
    for (i = n - 1; i >= 0; i--) p[i + 1] = p[i];
}

int strings(char *d, const char *s, const void *a, const void *b, size_t n) {
    const char *q = s;
    char *e;
    while (*q) q++;
    strcpy(d, s);
    e = d + strlen(d);
    strcat(e, "tail");
    return memcmp(a, b, n) == 0 && strcmp(d, s) == 0 && strncmp(d, s, 3) == 0 &&
           strchr(s, 0) == q && (size_t)(q - s) == strlen(s) + (strstr(d, "x") != 0);
}

void *zeroed(size_t n) {
    void *p = malloc(n);
    if (p) memset(p, 0, n);
    return p;
}

int output(FILE *f, const char *s, char *buf, int c) {
    printf("%s\n", s);
    printf("x");
    printf("%c", c);
    printf("line\n");
    fprintf(f, "text");
    fprintf(f, "%s", s);
    fputs("words", f);
    fprintf(stderr, "%c", c);
    return sprintf(buf, "%s", s) + sprintf(buf, "abc");
}

double maths(double x, double y, int n) {
    return sqrt(x) + fabs(x) + floor(x) + ceil(x) + ldexp(1.0, n) + exp(x) * exp(y) +
           log(x) / log(2.0) + atan2(y, x) + tan(x) + fmod(x, y) + frexp(x, &n) + modf(x, &y) +
           sin(x) * sin(x) + pow(10.0, x) + pow(2.0, y) + sin(y) * cos(y) + exp(x) / exp(y);
}

/* A float through the double functions, which the optimisers narrow to the float ones, and the
   sine and cosine of one float. */
float narrowed(float f, float g) {
    return (float)sqrt(f) + (float)floor(f) + (float)ceil(g) + (float)fabs(f) + (float)sin(g) +
           (float)cos(g) + (float)exp(f);
}

/* Atomic objects the processor cannot update in one instruction, and floating and 64-bit
   compound assignments of atomics (C11 and later). */
#if __STDC_VERSION__ >= 201112L
struct quad {
    int a[4];
};
static _Atomic struct quad shared_quad;
static _Atomic long double shared_total;
static _Atomic double shared_fraction;
static _Atomic long long shared_count;

int atomics(struct quad q, void *p) {
    struct quad r = shared_quad;
    shared_quad = q;
    shared_total += 1;
    shared_fraction /= 3;
    shared_count *= 3;
    return r.a[0] + __atomic_is_lock_free(16, p) + (int)shared_count;
}
#endif

int main(void) {
    return 0;
}
