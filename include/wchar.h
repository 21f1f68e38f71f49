/* Wide strings and the restartable conversions, of a character set in which every character is
   one byte and its wide character the byte's value (0 to 255). There is no wide input or
   output. */
#ifndef _VELT_WCHAR_H
#define _VELT_WCHAR_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_WCHAR_T
#define _VELT_WANT_WINT_T
#define _VELT_WANT_NULL
#include <velt/types.h>

/* The same definitions as stdint.h's. */
#ifndef WCHAR_MAX
#define WCHAR_MIN (-__WCHAR_MAX__ - 1)
#define WCHAR_MAX __WCHAR_MAX__
#endif

/* One byte is one character, so a conversion has no state beyond the initial one. */
typedef struct {
    int _velt_unused;
} mbstate_t;

_VELT_BEGIN

size_t wcslen(const wchar_t *);
wchar_t *wcscpy(wchar_t *, const wchar_t *);
wchar_t *wcsncpy(wchar_t *, const wchar_t *, size_t);
/* The comparisons return exactly -1, 0 or 1 and compare wide characters as wchar_t. */
int wcscmp(const wchar_t *, const wchar_t *);
int wcsncmp(const wchar_t *, const wchar_t *, size_t);
wchar_t *wcschr(const wchar_t *, wchar_t);
wchar_t *wcsrchr(const wchar_t *, wchar_t);
wchar_t *wcsstr(const wchar_t *, const wchar_t *);

wchar_t *wmemcpy(wchar_t *, const wchar_t *, size_t);
wchar_t *wmemmove(wchar_t *, const wchar_t *, size_t);
wchar_t *wmemset(wchar_t *, wchar_t, size_t);
int wmemcmp(const wchar_t *, const wchar_t *, size_t);
wchar_t *wmemchr(const wchar_t *, wchar_t, size_t);

wint_t btowc(int);
int wctob(wint_t);
int mbsinit(const mbstate_t *);
size_t mbrlen(const char *, size_t, mbstate_t *);
size_t mbrtowc(wchar_t *, const char *, size_t, mbstate_t *);
size_t wcrtomb(char *, wchar_t, mbstate_t *);
size_t mbsrtowcs(wchar_t *, const char **, size_t, mbstate_t *);
size_t wcsrtombs(char *, const wchar_t **, size_t, mbstate_t *);

_VELT_END

#endif
