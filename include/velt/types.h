/* What several headers share. Each standard header asks for the types and macros that ISO C
   gives it (`#define _VELT_WANT_SIZE_T` and the like before including this file), so that no
   header defines a name that is not its own. */
#ifndef _VELT_TYPES_H
#define _VELT_TYPES_H

#ifdef __cplusplus
#define _VELT_BEGIN extern "C" {
#define _VELT_END }
#else
#define _VELT_BEGIN
#define _VELT_END
#endif

#if defined(__GNUC__) || defined(__clang__)
#define _VELT_NORETURN __attribute__((__noreturn__))
#define _VELT_RETURNS_TWICE __attribute__((__returns_twice__))
#define _VELT_CONST __attribute__((__const__))
#define _VELT_PRINTF(f, a) __attribute__((__format__(__printf__, f, a)))
#define _VELT_SCANF(f, a) __attribute__((__format__(__scanf__, f, a)))
#else
#define _VELT_NORETURN
#define _VELT_RETURNS_TWICE
#define _VELT_CONST
#define _VELT_PRINTF(f, a)
#define _VELT_SCANF(f, a)
#endif

/* The POSIX names in the ISO C headers (setenv, mkstemp, gmtime_r ...) are declared unless the
   program asks for strict ISO C (-std=c89, -std=c99 ...) without asking for POSIX too. */
#if !defined(__STRICT_ANSI__) || defined(_POSIX_C_SOURCE) || defined(_XOPEN_SOURCE) || \
    defined(_GNU_SOURCE) || defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
#define _VELT_POSIX 1
#endif

/* A program that defines _FILE_OFFSET_BITS as 64 gets a 64-bit off_t, and its calls of lseek,
   stat and the other functions that take or give an off_t reach their 64-bit forms (lseek64,
   stat64 ...) under the plain names. */
#if defined(_FILE_OFFSET_BITS) && _FILE_OFFSET_BITS == 64
#define _VELT_LARGE_FILES 1
#define _VELT_OFF_NAME(name) __asm__(#name "64")
#else
#define _VELT_OFF_NAME(name)
#endif

#endif

#if defined(_VELT_WANT_TIME_T) && !defined(_VELT_TIME_T)
#define _VELT_TIME_T
/* Seconds since 1970-01-01 00:00:00 UTC: 1901-12-13 20:45:52 to 2038-01-19 03:14:07. */
typedef long time_t;
#endif
#undef _VELT_WANT_TIME_T

#if defined(_VELT_WANT_CLOCK_T) && !defined(_VELT_CLOCK_T)
#define _VELT_CLOCK_T
/* clock and times count the kernel's ticks of processor time. */
typedef long clock_t;
#endif
#undef _VELT_WANT_CLOCK_T

#if defined(_VELT_WANT_TIMESPEC) && !defined(_VELT_TIMESPEC)
#define _VELT_TIMESPEC
/* The kernel's i386 record of a time in seconds and nanoseconds. */
struct timespec {
    long tv_sec;
    long tv_nsec;
};
#endif
#undef _VELT_WANT_TIMESPEC

#if defined(_VELT_WANT_TIMEVAL) && !defined(_VELT_TIMEVAL)
#define _VELT_TIMEVAL
/* The kernel's i386 record of a time in seconds and microseconds. */
struct timeval {
    long tv_sec;
    long tv_usec;
};
#endif
#undef _VELT_WANT_TIMEVAL

#if defined(_VELT_WANT_SIZE_T) && !defined(_VELT_SIZE_T)
#define _VELT_SIZE_T
typedef unsigned int size_t;
#endif
#undef _VELT_WANT_SIZE_T

/* POSIX's signed size: a byte count or -1. */
#if defined(_VELT_WANT_SSIZE_T) && !defined(_VELT_SSIZE_T)
#define _VELT_SSIZE_T
typedef int ssize_t;
#endif
#undef _VELT_WANT_SSIZE_T

/* A file offset: a 32-bit long unless the program defines _FILE_OFFSET_BITS as 64 before its
   first include (the 64-bit types are named by their machine mode, not as long long, which C89
   and C++98 do not have). off64_t is the 64-bit one under any setting. */
#if defined(_VELT_WANT_OFF_T) && !defined(_VELT_OFF_T)
#define _VELT_OFF_T
#ifdef _VELT_LARGE_FILES
typedef int off_t __attribute__((__mode__(__DI__)));
#else
typedef long off_t;
#endif
#endif
#if defined(_VELT_WANT_OFF_T) && defined(_LARGEFILE64_SOURCE) && !defined(_VELT_OFF64_T)
#define _VELT_OFF64_T
typedef int off64_t __attribute__((__mode__(__DI__)));
#endif
#undef _VELT_WANT_OFF_T

/* The compiler's wide character type, the type of L"" literals, as in C++ (four bytes on i386).
   Each wide character of velt's one-byte character set is the value of its byte. */
#if defined(_VELT_WANT_WCHAR_T) && !defined(__cplusplus) && !defined(_VELT_WCHAR_T)
#define _VELT_WCHAR_T
typedef __WCHAR_TYPE__ wchar_t;
#endif
#undef _VELT_WANT_WCHAR_T

/* The wide character or WEOF of <wchar.h> and <wctype.h>. */
#if defined(_VELT_WANT_WINT_T) && !defined(_VELT_WINT_T)
#define _VELT_WINT_T
typedef __WINT_TYPE__ wint_t;
#define WEOF ((wint_t)-1)
#endif
#undef _VELT_WANT_WINT_T

#if defined(_VELT_WANT_NULL) && !defined(NULL)
#ifdef __cplusplus
#define NULL __null
#else
#define NULL ((void *)0)
#endif
#endif
#undef _VELT_WANT_NULL
