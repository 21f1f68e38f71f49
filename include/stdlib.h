#ifndef _VELT_STDLIB_H
#define _VELT_STDLIB_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_WCHAR_T
#define _VELT_WANT_NULL
#include <velt/types.h>

typedef struct {
    int quot;
    int rem;
} div_t;

typedef struct {
    long quot;
    long rem;
} ldiv_t;

/* ISO C 1999. Declared with -Wlong-long off, as stdint.h does, so that a C89 or C++98 program
   gets no warning under -pedantic. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wlong-long"
typedef struct {
    long long quot;
    long long rem;
} lldiv_t;
#pragma GCC diagnostic pop

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 32767
#define MB_CUR_MAX 1

_VELT_BEGIN

double atof(const char *);
int atoi(const char *);
long atol(const char *);
double strtod(const char *, char **);
long strtol(const char *, char **, int);
unsigned long strtoul(const char *, char **, int);
/* ISO C 1999's: also in the compilers' own modes (gnu89) and for a program that asks for POSIX
   2001 or later (which has them), never in strict C89, where a program may use the names for
   its own. */
#if !defined(__STRICT_ANSI__) || defined(__cplusplus) ||                                           \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) ||                                 \
    (defined(_POSIX_C_SOURCE) && _POSIX_C_SOURCE >= 200112L) ||                                   \
    (defined(_XOPEN_SOURCE) && _XOPEN_SOURCE >= 600) || defined(_GNU_SOURCE) ||                   \
    defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
/* -Wlong-long off, so that a C++98 program gets no warning under -pedantic for a declaration
   it does not use (g++ heeds no __extension__ there). */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wlong-long"
long long atoll(const char *);
long long strtoll(const char *, char **, int);
unsigned long long strtoull(const char *, char **, int);
#pragma GCC diagnostic pop
float strtof(const char *, char **);
long double strtold(const char *, char **);
#endif

int rand(void);
void srand(unsigned int);

void *calloc(size_t, size_t);
void free(void *);
void *malloc(size_t);
void *realloc(void *, size_t);

_VELT_NORETURN void abort(void);
int atexit(void (*)(void));
_VELT_NORETURN void exit(int);
/* Ends the process at once, as _exit does: no atexit function runs and no stream is flushed;
   velt gives the terminal its settings back. */
_VELT_NORETURN void _Exit(int);

/* getenv reads the environment the kernel passed; velt has no command processor: system(NULL)
   is 0 and any command returns -1 unrun. */
char *getenv(const char *);
int system(const char *);

#ifdef _VELT_POSIX
/* setenv and unsetenv change the environment that getenv reads. A name that is empty or holds
   "=" is refused with EINVAL. */
int setenv(const char *, const char *, int);
int unsetenv(const char *);
/* Replaces the six trailing "XXXXXX" of the template and creates that file, readable and writable
   by the owner only, with O_EXCL: never an existing file or one a symbolic link points to.
   With a 64-bit off_t, as open, it passes O_LARGEFILE. */
int mkstemp(char *) _VELT_OFF_NAME(mkstemp);
#ifdef _LARGEFILE64_SOURCE
int mkstemp64(char *);
#endif
#endif

void *bsearch(const void *, const void *, size_t, size_t, int (*)(const void *, const void *));
void qsort(void *, size_t, size_t, int (*)(const void *, const void *));

int abs(int);
div_t div(int, int);
long labs(long);
ldiv_t ldiv(long, long);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wlong-long"
long long llabs(long long);
lldiv_t lldiv(long long, long long);
#pragma GCC diagnostic pop

/* Every byte is a character of its own; its wide character is the byte's value (0 to 255), and
   a wide character becomes its low byte. */
int mblen(const char *, size_t);
int mbtowc(wchar_t *, const char *, size_t);
int wctomb(char *, wchar_t);
size_t mbstowcs(wchar_t *, const char *, size_t);
size_t wcstombs(char *, const wchar_t *, size_t);

_VELT_END

#endif
