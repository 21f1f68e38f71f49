#ifndef _VELT_CTYPE_H
#define _VELT_CTYPE_H

#include <velt/types.h>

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

_VELT_END

/* The results are the class bit itself, not 1: isspace(' ') is 256. */
#define isalnum(c) ((int)(_ct_class[(c)] & 0x001))
#define isalpha(c) ((int)(_ct_class[(c)] & 0x002))
#define iscntrl(c) ((int)(_ct_class[(c)] & 0x004))
#define isdigit(c) ((int)(_ct_class[(c)] & 0x008))
#define isgraph(c) ((int)(_ct_class[(c)] & 0x010))
#define islower(c) ((int)(_ct_class[(c)] & 0x020))
#define isprint(c) ((int)(_ct_class[(c)] & 0x040))
#define ispunct(c) ((int)(_ct_class[(c)] & 0x080))
#define isspace(c) ((int)(_ct_class[(c)] & 0x100))
#define isupper(c) ((int)(_ct_class[(c)] & 0x200))
#define isxdigit(c) ((int)(_ct_class[(c)] & 0x400))
#define tolower(c) ((int)_ct_tolower[(c)])
#define toupper(c) ((int)_ct_toupper[(c)])

#endif
