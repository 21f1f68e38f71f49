/* velt's scanning engine. Programs may call it directly. */
#ifndef _VELT_FORMAT_IN_H
#define _VELT_FORMAT_IN_H

#include <velt/types.h>
#include <stdio.h>

_VELT_BEGIN

/* Reads from stream, or from string when stream is null, converting fields as format says
   and storing them through the pointers in ap; returns the conversions performed, 0 (never
   EOF) at the end of input. A stream gets its lookahead character back at the end. */
int _scan_engine(const char *format, __builtin_va_list ap, FILE *stream, const char *string);

_VELT_END

#endif
