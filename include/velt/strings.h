/* velt's string and utility internals. */
#ifndef _VELT_STRINGS_H
#define _VELT_STRINGS_H

#include <velt/types.h>

_VELT_BEGIN

/* Where the next strtok(NULL, ...) resumes. */
extern char *_str_tok_next;

extern unsigned int _util_rand_state;
int _util_caseless_ncmp(const char *s1, const char *s2, size_t n);
int _util_return_zero(void);
void _util_no_op(void);

_VELT_END

#endif
