/* velt's string and utility internals. */
#ifndef _VELT_STRINGS_H
#define _VELT_STRINGS_H

#define _VELT_WANT_SIZE_T
#include <velt/types.h>

_VELT_BEGIN

/* Whether strlen and memchr scan sixteen bytes at a time: 0 until the processor has been asked,
   1 with SSE2, 2 without (a program may set 2 to use the word-at-a-time scans). */
extern int _str_simd;

/* Where the next strtok(NULL, ...) resumes. */
extern char *_str_tok_next;

extern unsigned int _util_rand_state;
int _util_caseless_ncmp(const char *s1, const char *s2, size_t n);
int _util_return_zero(void);
void _util_no_op(void);

_VELT_END

#endif
