/* qsort and bsearch. qsort's comparisons are fixed by its partitioning, so a run is held
   against an index-by-index model of it: the same calls in the same order, the same result.
   Then the shapes that matter at larger sizes, with n log n comparisons, and a recursion depth
   that stays small even when every partition is lopsided. */
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include "check.h"

#define LOG_MAX 40000

typedef struct {
    long first, second;
} pair;

static pair lib_log[LOG_MAX], model_log[LOG_MAX];
static long lib_n, model_n, comparisons;
static const unsigned char *origin;
static size_t elem;

static unsigned long seed = 12345;
static unsigned long next(void) {
    seed = (seed * 1103515245UL + 12345UL) & 0xffffffffUL;
    return seed >> 8;
}

static void note(pair *log, long *n, const void *a, const void *b) {
    if (*n < LOG_MAX) {
        log[*n].first = (long)(((const unsigned char *)a - origin) / elem);
        log[*n].second = (long)(((const unsigned char *)b - origin) / elem);
    }
    ++*n;
}

static int by_key(const void *a, const void *b) {
    note(lib_log, &lib_n, a, b);
    return *(const unsigned char *)a - *(const unsigned char *)b;
}

/* The partitioning that qsort promises, by indices and byte by byte. */
static int model_compare(const unsigned char *base, size_t p, size_t i) {
    note(model_log, &model_n, base + p * elem, base + i * elem);
    return base[p * elem] - base[i * elem];
}

static void model(unsigned char *base, size_t n) {
    while (n > 1) {
        size_t i = 0, j = n - 1, p = (n - 1) / 2, b, left;
        for (;;) {
            while (model_compare(base, p, i) > 0) ++i;
            while (model_compare(base, p, j) < 0) --j;
            if (i >= j) break;
            for (b = 0; b < elem; ++b) {
                unsigned char t = base[i * elem + b];
                base[i * elem + b] = base[j * elem + b];
                base[j * elem + b] = t;
            }
            if (p == i)
                p = j;
            else if (p == j)
                p = i;
            ++i;
            --j;
        }
        left = j + 1;
        if (left < n - left) {
            model(base, left);
            base += left * elem;
            n -= left;
        } else {
            model(base + left * elem, n - left);
            n = left;
        }
    }
}

static unsigned char data[1000 * 17 + 8], copy[1000 * 17 + 8];

/* Keys in byte 0, the element's own number and a pattern in the rest, so that a torn
   element shows. */
static void fill(unsigned char *a, size_t n, unsigned keys) {
    size_t k, b;
    for (k = 0; k < n; ++k)
        for (b = 0; b < elem; ++b)
            a[k * elem + b] = (unsigned char)(b == 0 ? next() % keys : (k >> (b % 2 * 8)) + b * 37);
}

static void against_model(void) {
    static const size_t sizes[] = {1, 2, 3, 4, 5, 8, 12, 17};
    static const size_t counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 64, 200, 1000};
    static const unsigned keys[] = {1, 2, 5, 256};
    size_t s, c, k, shift;
    for (s = 0; s < sizeof sizes / sizeof *sizes; ++s) {
        for (c = 0; c < sizeof counts / sizeof *counts; ++c) {
            for (k = 0; k < sizeof keys / sizeof *keys; ++k) {
                /* Words are exchanged at odd addresses too. */
                for (shift = 0; shift < 2; ++shift) {
                    size_t n = counts[c], i;
                    unsigned char *a = data + shift, *m = copy + shift;
                    elem = sizes[s];
                    fill(a, n, keys[k]);
                    memcpy(m, a, n * elem);
                    lib_n = model_n = 0;
                    origin = a;
                    qsort(a, n, elem, by_key);
                    origin = m;
                    model(m, n);
                    if (!CHECK_INT_CASE("comparisons as the model makes them", lib_n, model_n))
                        return;
                    for (i = 0; i < (size_t)lib_n && i < LOG_MAX; ++i)
                        if (lib_log[i].first != model_log[i].first ||
                            lib_log[i].second != model_log[i].second)
                            break;
                    CHECK_INT_CASE("the model's comparisons in its order", i, lib_n);
                    CHECK_INT_CASE("the model's result", memcmp(a, m, n * elem), 0);
                    for (i = 1; i < n; ++i)
                        if (a[(i - 1) * elem] > a[i * elem]) break;
                    CHECK_INT_CASE("sorted", n < 2 || i == n, 1);
                }
            }
        }
    }
}

/* Larger arrays of ints: every shape sorted with at most 2 n log2 n comparisons. */
static int ints[100000];

static int by_int(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    ++comparisons;
    return (x > y) - (x < y);
}

static long log2_ceil(long n) {
    long l = 0;
    while ((1L << l) < n) ++l;
    return l;
}

static void shapes(void) {
    static const long counts[] = {1000, 10000, 100000};
    static const char *const names[] = {"sorted", "reversed", "all equal", "random", "few keys"};
    long c, n, i;
    int shape;
    for (c = 0; c < (long)(sizeof counts / sizeof *counts); ++c) {
        for (shape = 0; shape < 5; ++shape) {
            unsigned long sum = 0, after = 0;
            n = counts[c];
            for (i = 0; i < n; ++i) {
                ints[i] = shape == 0   ? (int)i
                          : shape == 1 ? (int)(n - i)
                          : shape == 2 ? 7
                          : shape == 3 ? (int)next() - (1 << 23)
                                       : (int)(next() % 4);
                sum += (unsigned long)ints[i] * 2654435761UL;
            }
            comparisons = 0;
            qsort(ints, (size_t)n, sizeof *ints, by_int);
            for (i = 0; i < n; ++i) after += (unsigned long)ints[i] * 2654435761UL;
            for (i = 1; i < n && ints[i - 1] <= ints[i]; ++i) {
            }
            CHECK_INT_CASE(names[shape], i, n);
            CHECK_INT_CASE(names[shape], after, sum);
            if (!CHECK_INT_CASE(names[shape], comparisons <= 2 * n * log2_ceil(n), 1)) {
                check_out_num(comparisons);
                check_out(" comparisons\n");
            }
        }
    }
}

/* An adversary that decides the keys as the sort asks, so that every pivot turns out to be
   about the smallest element left: partitions as lopsided as they can be. */
static int adversary_value[3000];
static int adversary_gas, adversary_solid, adversary_candidate;
static unsigned long stack_low;

static int by_adversary(const void *a, const void *b) {
    volatile char here;
    int x = *(const int *)a, y = *(const int *)b;
    if ((unsigned long)&here < stack_low) stack_low = (unsigned long)&here;
    ++comparisons;
    if (adversary_value[x] == adversary_gas && adversary_value[y] == adversary_gas)
        adversary_value[x == adversary_candidate ? x : y] = adversary_solid++;
    if (adversary_value[x] == adversary_gas)
        adversary_candidate = x;
    else if (adversary_value[y] == adversary_gas)
        adversary_candidate = y;
    return adversary_value[x] - adversary_value[y];
}

static void depth(void) {
    const long n = 3000;
    volatile char top;
    long i;
    for (i = 0; i < n; ++i) {
        ints[i] = (int)i;
        adversary_value[i] = (int)n;
    }
    adversary_gas = (int)n;
    adversary_solid = 0;
    comparisons = 0;
    stack_low = (unsigned long)&top;
    qsort(ints, (size_t)n, sizeof *ints, by_adversary);
    for (i = 1; i < n && adversary_value[ints[i - 1]] <= adversary_value[ints[i]]; ++i) {
    }
    CHECK_INT(i, n);
    /* The adversary worked: quadratic comparisons... */
    CHECK(comparisons > n * n / 8);
    /* ...yet with the smaller part recursed into, a few frames deep, not thousands. */
    CHECK((unsigned long)&top - stack_low < 2048);
}

/* Comparisons that are no consistent order: any result order is allowed, but every call must
   name two elements of the array, the sort must end, and the elements must come out as a
   permutation of those that went in. */
static const unsigned char *wild_base;
static size_t wild_n, wild_size;
static long wild_strays, wild_limit;

static void wild_args(const void *a, const void *b) {
    size_t span = wild_n * wild_size;
    size_t x = (size_t)((const unsigned char *)a - wild_base);
    size_t y = (size_t)((const unsigned char *)b - wild_base);
    if (x >= span || y >= span || x % wild_size || y % wild_size) ++wild_strays;
    if (++comparisons > wild_limit) {
        check_out("qsort does not end with a comparison that is no order\n");
        _sys_exit(1);
    }
}

static int wild_key(const void *a) {
    int k;
    memcpy(&k, a, sizeof k);
    return k;
}

static int never_equal(const void *a, const void *b) {
    wild_args(a, b);
    return wild_key(a) < wild_key(b) ? -1 : 1;
}

static int always_more(const void *a, const void *b) {
    wild_args(a, b);
    return 1;
}

static int always_less(const void *a, const void *b) {
    wild_args(a, b);
    return -1;
}

static int coin(const void *a, const void *b) {
    wild_args(a, b);
    return next() % 3 ? 1 : -1;
}

static void inconsistent(void) {
    static const struct {
        const char *name;
        int (*f)(const void *, const void *);
    } fns[] = {{"a < b ? -1 : 1", never_equal},
               {"always 1", always_more},
               {"always -1", always_less},
               {"a random sign", coin}};
    static const size_t counts[] = {2, 3, 4, 5, 10, 33, 100, 1000};
    static const size_t sizes[] = {4, 12};
    static int keys[] = {0, 1, 1, 2, 5, 5, 5, 9};
    static unsigned char a[1000 * 12];
    static unsigned char seen[1000];
    size_t f, c, s, i;
    for (f = 0; f < sizeof fns / sizeof *fns; ++f)
        for (c = 0; c < sizeof counts / sizeof *counts; ++c)
            for (s = 0; s < sizeof sizes / sizeof *sizes; ++s) {
                size_t n = counts[c], size = sizes[s];
                /* the key first, then the element's number */
                for (i = 0; i < n; ++i) {
                    int k = keys[i % 8] + (int)(i % 3), id = (int)i;
                    memset(a + i * size, 0, size);
                    memcpy(a + i * size, &k, sizeof k);
                    if (size > 4) memcpy(a + i * size + 4, &id, sizeof id);
                }
                wild_base = a;
                wild_n = n;
                wild_size = size;
                wild_strays = comparisons = 0;
                wild_limit = (long)(4 * n * n + 100);
                qsort(a, n, size, fns[f].f);
                CHECK_INT_CASE(fns[f].name, wild_strays, 0);
                if (size > 4) {
                    memset(seen, 0, n);
                    for (i = 0; i < n; ++i) {
                        int id;
                        memcpy(&id, a + i * size + 4, sizeof id);
                        if (id >= 0 && (size_t)id < n) seen[id] = 1;
                    }
                    for (i = 0; i < n && seen[i]; ++i) {
                    }
                    CHECK_INT_CASE(fns[f].name, i, n);
                }
            }
}

static void nothing_to_do(void) {
    int a[3] = {3, 2, 1};
    comparisons = 0;
    qsort(a, 0, sizeof *a, by_int);
    qsort(a, 1, sizeof *a, by_int);
    qsort(NULL, 0, sizeof *a, by_int);
    qsort(a, 3, 0, by_int);
    CHECK_INT(comparisons, 0);
    CHECK_INT(a[0] * 100 + a[1] * 10 + a[2], 321);
}

/* bsearch: the element is the comparison's first argument and the key its second. */
typedef struct {
    int id;
    const char *name;
} record;

static const void *seen_first, *seen_second;

static int record_vs_id(const void *elem_, const void *key) {
    const record *r = (const record *)elem_;
    seen_first = elem_;
    seen_second = key;
    ++comparisons;
    return r->id - *(const int *)key;
}

static int int_vs_key(const void *elem_, const void *key) {
    ++comparisons;
    return *(const int *)elem_ - *(const int *)key;
}

static void search(void) {
    static const record table[] = {
        {2, "two"}, {3, "three"}, {5, "five"}, {8, "eight"}, {13, "thirteen"}};
    static const struct {
        int a[8];
        size_t n;
        int key;
        long index;
    } equal[] = {
        /* Among equal elements, the one that the halving meets first. */
        {{1, 2, 2, 2, 2, 2, 3}, 7, 2, 3},
        {{2, 2, 2, 2}, 4, 2, 2},
        {{1, 1, 2, 2, 2}, 5, 1, 1},
        {{1, 1, 2, 2, 2}, 5, 2, 2},
        {{0, 0, 0, 0, 0, 0, 1, 1}, 8, 1, 6},
        {{0, 1, 1, 1, 1, 1, 1, 1}, 8, 1, 4},
        {{5, 5}, 2, 5, 1},
    };
    const record *r;
    int key, a[64];
    size_t n, i;

    key = 8;
    r = (const record *)bsearch(&key, table, 5, sizeof *table, record_vs_id);
    CHECK(r == &table[3]);
    CHECK_STR(r ? r->name : NULL, "eight");
    CHECK(seen_second == &key);
    key = 4;
    CHECK(bsearch(&key, table, 5, sizeof *table, record_vs_id) == NULL);

    comparisons = 0;
    CHECK(bsearch(&key, table, 0, sizeof *table, record_vs_id) == NULL);
    CHECK(bsearch(&key, NULL, 0, sizeof *table, record_vs_id) == NULL);
    CHECK_INT(comparisons, 0);
    key = 1;
    seen_first = seen_second = NULL;
    CHECK(bsearch(&key, table, 1, sizeof *table, record_vs_id) == NULL);
    CHECK_INT(comparisons, 1);
    CHECK(seen_first == &table[0] && seen_second == &key);

    for (i = 0; i < sizeof equal / sizeof *equal; ++i) {
        const int *found =
            (const int *)bsearch(&equal[i].key, equal[i].a, equal[i].n, sizeof(int), int_vs_key);
        CHECK_INT_CASE("the element found among equals", found ? found - equal[i].a : -1,
                       equal[i].index);
    }

    /* Every element found, every gap missed, in at most floor(log2 n) + 1 comparisons. */
    for (n = 0; n <= 64; ++n) {
        long limit = 1;
        while ((1L << limit) <= (long)n) ++limit;
        for (i = 0; i < n; ++i) a[i] = (int)(2 * i + 1);
        for (key = 0; key <= (int)(2 * n); ++key) {
            const int *found;
            comparisons = 0;
            found = (const int *)bsearch(&key, a, n, sizeof *a, int_vs_key);
            CHECK_INT_CASE("found at", found ? found - a : -1, key % 2 ? key / 2 : -1);
            CHECK_INT_CASE("comparisons within log2 n + 1", comparisons <= limit, 1);
        }
    }
}

int main(void) {
    against_model();
    shapes();
    depth();
    inconsistent();
    nothing_to_do();
    search();
    return check_done();
}
