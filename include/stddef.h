#ifndef _VELT_STDDEF_H
#define _VELT_STDDEF_H

#include <velt/types.h>

typedef int ptrdiff_t;

#define offsetof(type, member) __builtin_offsetof(type, member)

#endif
