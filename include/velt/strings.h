/* velt's string and utility internals. */
#ifndef _VELT_STRINGS_H
#define _VELT_STRINGS_H

#define _VELT_WANT_SIZE_T
#include <velt/types.h>

_VELT_BEGIN

/* Whether the string functions take their SSE2 code: set before any constructor runs, 1 with
   SSE2, 2 without; 0 before then, which takes the code of processors without it too. A program
   may set 2 to use the word-at-a-time scans. */
extern int _str_simd;

/* The last of the n bytes at s that equals the low byte of c, or null: memchr from the end. */
void *_str_last_byte(const void *s, int c, size_t n);

/* strstr's search once candidates cost too much: the first place in h where the m bytes at x
   begin (m at least 2, none of them NUL), or null; time linear in both. */
char *_str_two_way(const char *h, const char *x, size_t m);

/* Where the next strtok(NULL, ...) resumes. */
extern char *_str_tok_next;

/* The whole state of rand: 1 at start, replaced by srand. */
extern unsigned int _util_rand_state;

/* Compares at most n characters through the upper-case table; the result is the difference of
   the first pair of mapped values that differ, not only -1, 0 or 1. */
int _util_caseless_ncmp(const char *s1, const char *s2, size_t n);
/* Placeholder entries: the first returns 0, the second does nothing; neither reads an
   argument. */
int _util_return_zero(void);
void _util_no_op(void);

/* The same three under public names. */
int velt_caseless_ncmp(const char *s1, const char *s2, size_t n);
int velt_return_zero(void);
void velt_no_op(void);

_VELT_END

#endif
