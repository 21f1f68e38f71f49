/* No include guard for the macro: each inclusion defines assert afresh by whether NDEBUG is
   defined at that point. */
#ifndef _VELT_ASSERT_H
#define _VELT_ASSERT_H

#include <velt/types.h>

_VELT_BEGIN

/* Writes "Assertion failed: EXPR, file FILE, line LINE" and a newline on stderr, then calls
   abort. */
_VELT_NORETURN void _rt_assert_fail(const char *, const char *, int);

_VELT_END

#endif

#undef assert
#ifdef NDEBUG
#define assert(ignore) ((void)0)
#else
#define assert(e) ((e) ? (void)0 : _rt_assert_fail(#e, __FILE__, __LINE__))
#endif
