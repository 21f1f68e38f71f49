#ifndef _VELT_SETJMP_H
#define _VELT_SETJMP_H

#include <velt/types.h>

/* Words 0-7: ebx, ecx, edx, edi, esi, the stack pointer, ebp, the resume address.
   Words 8-14 are not touched. Word 15: the value the resumed setjmp returns. */
typedef int jmp_buf[16];

_VELT_BEGIN

_VELT_RETURNS_TWICE int setjmp(jmp_buf);
_VELT_NORETURN void longjmp(jmp_buf, int);

_VELT_END

#endif
