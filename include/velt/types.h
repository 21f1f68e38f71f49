/* Types and macros that several standard headers share. */
#ifndef _VELT_TYPES_H
#define _VELT_TYPES_H

#ifndef _VELT_SIZE_T
#define _VELT_SIZE_T
typedef unsigned int size_t;
#endif

/* One byte wide, the same representation as char. */
#if !defined(__cplusplus) && !defined(_VELT_WCHAR_T)
#define _VELT_WCHAR_T
typedef char wchar_t;
#endif

#ifndef NULL
#ifdef __cplusplus
#define NULL __null
#else
#define NULL ((void *)0)
#endif
#endif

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
#define _VELT_PRINTF(f, a) __attribute__((__format__(__printf__, f, a)))
#define _VELT_SCANF(f, a) __attribute__((__format__(__scanf__, f, a)))
#else
#define _VELT_NORETURN
#define _VELT_RETURNS_TWICE
#define _VELT_PRINTF(f, a)
#define _VELT_SCANF(f, a)
#endif

#endif
