/* Classification and case mapping of wide characters: those of 0 to 255 through the tables of
   <ctype.h>, which they are the bytes of; every other value belongs to no class and maps to
   itself. */
#ifndef _VELT_WCTYPE_H
#define _VELT_WCTYPE_H

#define _VELT_WANT_WINT_T
#include <velt/types.h>

/* A class of wctype: its bit of the character table; a mapping of wctrans: its table. */
typedef unsigned int wctype_t;
typedef const short *wctrans_t;

_VELT_BEGIN

int iswalnum(wint_t);
int iswalpha(wint_t);
int iswblank(wint_t);
int iswcntrl(wint_t);
int iswdigit(wint_t);
int iswgraph(wint_t);
int iswlower(wint_t);
int iswprint(wint_t);
int iswpunct(wint_t);
int iswspace(wint_t);
int iswupper(wint_t);
int iswxdigit(wint_t);
wint_t towlower(wint_t);
wint_t towupper(wint_t);

wctype_t wctype(const char *);
int iswctype(wint_t, wctype_t);
wctrans_t wctrans(const char *);
wint_t towctrans(wint_t, wctrans_t);

_VELT_END

#endif
