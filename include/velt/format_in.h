/* velt's character classes and the scanning engine. */
#ifndef _VELT_FORMAT_IN_H
#define _VELT_FORMAT_IN_H

#include <velt/types.h>
#include <ctype.h>
#include <stdio.h>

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

_VELT_BEGIN

int _scan_engine(const char *format, __builtin_va_list ap, FILE *stream, const char *string);

_VELT_END

#endif
