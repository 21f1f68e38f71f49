/* The function-like macros of velt's headers used as correct programs use them, with the
   argument types they pass: a plain char to the classification macros (a char subscript warns
   under -Wall), putc of a char, a size_t offset, an unsigned char from a buffer. Included by the
   program that tests/build/warnings.py builds, in C and C++, after every header. */

/* The heap arena's size, fixed in a source file. */
VELT_HEAP_SIZE(64 * 1048576);

struct macros_record {
    char tag;
    double value;
};

void macros_sum(int n, ...);
void macros_sum(int n, ...) {
    va_list ap;
#ifdef va_copy
    va_list again;
#endif
    int total = 0;
    va_start(ap, n);
#ifdef va_copy
    va_copy(again, ap);
    total += va_arg(again, int);
    va_end(again);
#endif
    total += va_arg(ap, int);
    va_end(ap);
    printf("%d\n", total);
}

int macros_use(char c, unsigned char u, signed char s, FILE *f);
int macros_use(char c, unsigned char u, signed char s, FILE *f) {
    int n = 0;
    size_t at = offsetof(struct macros_record, value);
    assert(at > 0);
    n += isalnum(c) + isalpha(c) + iscntrl(c) + isdigit(c) + isgraph(c) + islower(c);
    n += isprint(c) + ispunct(c) + isspace(c) + isupper(c) + isxdigit(c);
    n += tolower(c) + toupper(c) + isdigit(u) + toupper(u) + isspace(s) + tolower(s);
#ifdef isblank
    n += isblank(c);
#endif
    n += isalpha(getc(f)) + isdigit(getchar()) + toupper(*"x");
    putc(c, f);
    putc(u, stdout);
    putchar(c);
    putchar(u + 1);
    n += getc(stdin) == EOF;
    macros_sum(1, n);
    n += INT8_C(1) + INT16_C(2) + INT32_C(3) + (int)UINT8_C(4) + (int)UINT16_C(5);
    n += (int)UINT32_C(6) + (int)INT64_C(7) + (int)UINT64_C(8) + (int)INTMAX_C(9);
    n += (int)UINTMAX_C(10);
    return n;
}

/* The file-type tests on a mode_t from stat, and the names of the time fields. */
int macros_stat(const char *path);
int macros_stat(const char *path) {
    struct stat st;
    if (stat(path, &st) != 0) return -1;
    return S_ISREG(st.st_mode) + S_ISDIR(st.st_mode) + S_ISLNK(st.st_mode) + S_ISCHR(st.st_mode) +
           S_ISBLK(st.st_mode) + S_ISFIFO(st.st_mode) + S_ISSOCK(st.st_mode) +
           (st.st_atime < st.st_mtime) + (st.st_ctime > 0);
}

/* The classification and comparison macros of <math.h> (ISO C 1999's: absent from strict
   C89), on each floating type. */
int macros_classify(float f, double d, long double l);
int macros_classify(float f, double d, long double l) {
    int n = 0;
#ifdef fpclassify
    n += fpclassify(f) + fpclassify(d) + fpclassify(l) + isfinite(f) + isfinite(l);
    n += isinf(d) + isnan(f) + isnan(d) + isnan(l) + isnormal(d) + signbit(f) + signbit(l);
    n += isgreater(d, f) + isgreaterequal(l, d) + isless(f, 1.0f) + islessequal(d, 2.0);
    n += islessgreater(l, d) + isunordered(d, d);
#endif
    (void)f;
    (void)d;
    (void)l;
    return n;
}
