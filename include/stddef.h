#ifndef _VELT_STDDEF_H
#define _VELT_STDDEF_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_WCHAR_T
#define _VELT_WANT_NULL
#include <velt/types.h>

typedef int ptrdiff_t;

#define offsetof(type, member) __builtin_offsetof(type, member)

#endif
