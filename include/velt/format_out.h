/* velt's formatting engine and the text of floating values. Programs may call them directly. */
#ifndef _VELT_FORMAT_OUT_H
#define _VELT_FORMAT_OUT_H

#include <stdio.h>

/* Bytes that a work area of _fmt_float needs for the engine's plain floating directives
   (width 0, precision 6): "-", the 309 integer digits of the largest double, the point, six
   decimals and the NUL, rounded up. */
#define _FMT_FLOAT_AREA 320

_VELT_BEGIN

/* Formats into the stream, or into buffer when stream is null (no NUL is stored), and returns
   the number of characters produced. */
int _fmt_engine(const char *format, __builtin_va_list ap, FILE *stream, char *buffer);

/* Converts the one directive whose first character after the "%" is at *format, through the
   same sink as the engine (buffer is the engine's current position), and returns the
   characters it produced. *format is left on the conversion letter, or on the character at
   which the parse stopped; *ap advances past the arguments consumed. count is the engine's
   count before this directive, which %n stores. */
int _fmt_directive(const char **format, FILE *stream, char *buffer, __builtin_va_list *ap,
                   int count);

/* The NUL-terminated text of value under the letter e, E, f, F, g or G, with precision digits
   after the point (6 when negative), or a or A (as many digits as the value needs when
   negative), right-justified with spaces in width. work must hold the text and its NUL:
   _FMT_FLOAT_AREA bytes suffice for width 0 and precision 6 or none. */
void _fmt_float(double value, int letter, int width, int precision, char *work);

/* The small printf family: the standard functions without the floating conversions. A floating
   directive takes its argument (a double, with L a long double) and writes nothing; everything
   else is as the standard functions write it. velt-cc -msmall-printf links them in place of
   the standard names. */
int _fmt_small_printf(const char *format, ...) _VELT_PRINTF(1, 2);
int _fmt_small_fprintf(FILE *stream, const char *format, ...) _VELT_PRINTF(2, 3);
int _fmt_small_sprintf(char *buffer, const char *format, ...) _VELT_PRINTF(2, 3);
int _fmt_small_vprintf(const char *format, __builtin_va_list ap) _VELT_PRINTF(1, 0);
int _fmt_small_vfprintf(FILE *stream, const char *format, __builtin_va_list ap) _VELT_PRINTF(2, 0);
int _fmt_small_vsprintf(char *buffer, const char *format, __builtin_va_list ap) _VELT_PRINTF(2, 0);
int _fmt_small_snprintf(char *buffer, size_t n, const char *format, ...) _VELT_PRINTF(3, 4);
int _fmt_small_vsnprintf(char *buffer, size_t n, const char *format, __builtin_va_list ap)
    _VELT_PRINTF(3, 0);

_VELT_END

#endif
