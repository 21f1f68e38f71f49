#ifndef _VELT_STDARG_H
#define _VELT_STDARG_H

/* On i386 every argument lies on the stack; a va_list points at the next one. */
typedef __builtin_va_list va_list;

#define va_start(ap, last) __builtin_va_start(ap, last)
#define va_arg(ap, type) __builtin_va_arg(ap, type)
#define va_end(ap) __builtin_va_end(ap)
#if !defined(__STRICT_ANSI__) || defined(__cplusplus) || \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define va_copy(dst, src) __builtin_va_copy(dst, src)
#endif

#endif
