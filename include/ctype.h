#ifndef _VELT_CTYPE_H
#define _VELT_CTYPE_H

#include <velt/types.h>

/* The class bits of _ct_class, one per classification function. The formatter, the scanner
   and the number conversions test them directly. */
#define _CT_ALNUM 0x001
#define _CT_ALPHA 0x002
#define _CT_CNTRL 0x004
#define _CT_DIGIT 0x008
#define _CT_GRAPH 0x010
#define _CT_LOWER 0x020
#define _CT_PRINT 0x040
#define _CT_PUNCT 0x080
#define _CT_SPACE 0x100
#define _CT_UPPER 0x200
#define _CT_XDIGIT 0x400
#define _CT_BLANK 0x800

_VELT_BEGIN

/* Tables of 257 entries indexed from EOF (-1) to 255; each pointer points at the entry of
   character 0. Bytes 0x80 to 0xFF belong to no class and map to themselves. */
extern const unsigned short *const _ct_class;
extern const short *const _ct_tolower;
extern const short *const _ct_toupper;

int isalnum(int);
int isalpha(int);
int iscntrl(int);
int isdigit(int);
int isgraph(int);
int islower(int);
int isprint(int);
int ispunct(int);
int isspace(int);
int isupper(int);
int isxdigit(int);
int tolower(int);
int toupper(int);
/* ISO C 1999's: also in the compilers' own modes (gnu89) and for a program that asks for POSIX
   2001 or later (which has them), never in strict C89, where a program may use the names for
   its own. */
#if !defined(__STRICT_ANSI__) || defined(__cplusplus) ||                                           \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) ||                                 \
    (defined(_POSIX_C_SOURCE) && _POSIX_C_SOURCE >= 200112L) ||                                   \
    (defined(_XOPEN_SOURCE) && _XOPEN_SOURCE >= 600) || defined(_GNU_SOURCE) ||                   \
    defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
int isblank(int);
#endif

_VELT_END

/* The results are the class bit itself, not 1: isspace(' ') is 256. The argument is promoted
   (+ 0) before it indexes a table, so that a plain char argument draws no -Wchar-subscripts. */
#define isalnum(c) ((int)(_ct_class[(c) + 0] & _CT_ALNUM))
#define isalpha(c) ((int)(_ct_class[(c) + 0] & _CT_ALPHA))
#define iscntrl(c) ((int)(_ct_class[(c) + 0] & _CT_CNTRL))
#define isdigit(c) ((int)(_ct_class[(c) + 0] & _CT_DIGIT))
#define isgraph(c) ((int)(_ct_class[(c) + 0] & _CT_GRAPH))
#define islower(c) ((int)(_ct_class[(c) + 0] & _CT_LOWER))
#define isprint(c) ((int)(_ct_class[(c) + 0] & _CT_PRINT))
#define ispunct(c) ((int)(_ct_class[(c) + 0] & _CT_PUNCT))
#define isspace(c) ((int)(_ct_class[(c) + 0] & _CT_SPACE))
#define isupper(c) ((int)(_ct_class[(c) + 0] & _CT_UPPER))
#define isxdigit(c) ((int)(_ct_class[(c) + 0] & _CT_XDIGIT))
#define tolower(c) ((int)_ct_tolower[(c) + 0])
#define toupper(c) ((int)_ct_toupper[(c) + 0])
#if !defined(__STRICT_ANSI__) || defined(__cplusplus) ||                                           \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) ||                                 \
    (defined(_POSIX_C_SOURCE) && _POSIX_C_SOURCE >= 200112L) ||                                   \
    (defined(_XOPEN_SOURCE) && _XOPEN_SOURCE >= 600) || defined(_GNU_SOURCE) ||                   \
    defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
#define isblank(c) ((int)(_ct_class[(c) + 0] & _CT_BLANK))
#endif

#endif
