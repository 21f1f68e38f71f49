#ifndef _VELT_LIMITS_H
#define _VELT_LIMITS_H

#include <velt/types.h>

#define CHAR_BIT 8
#define MB_LEN_MAX 1

#define SCHAR_MIN (-128)
#define SCHAR_MAX 127
#define UCHAR_MAX 255
#ifdef __CHAR_UNSIGNED__
#define CHAR_MIN 0
#define CHAR_MAX UCHAR_MAX
#else
#define CHAR_MIN SCHAR_MIN
#define CHAR_MAX SCHAR_MAX
#endif

#define SHRT_MIN (-32768)
#define SHRT_MAX 32767
#define USHRT_MAX 65535

#define INT_MIN (-INT_MAX - 1)
#define INT_MAX 2147483647
#define UINT_MAX 4294967295U

#define LONG_MIN (-LONG_MAX - 1L)
#define LONG_MAX 2147483647L
#define ULONG_MAX 4294967295UL

/* ISO C 1999's: also in the compilers' own modes (gnu89), never in strict C89, where a program
   may use the names for its own. */
#if !defined(__STRICT_ANSI__) || defined(__cplusplus) ||                                           \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define LLONG_MIN (-LLONG_MAX - 1LL)
#define LLONG_MAX 9223372036854775807LL
#define ULLONG_MAX 18446744073709551615ULL
#endif

/* POSIX: the kernel's limits on a path (with its null) and on one name in it, and the largest
   count a read or write returns. */
#ifdef _VELT_POSIX
#define PATH_MAX 4096
#define NAME_MAX 255
#define SSIZE_MAX 2147483647
#endif

#endif
