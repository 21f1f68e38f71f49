/* The byte store of putc and the byte take of getc: the common case of each, which stdio.h
   expands where a C program calls putc, putchar, getc or getchar, and which fputc and fgetc
   themselves begin with. One rule in one place: a byte that either takes here is stored or
   taken exactly as the functions would; everything else is theirs. */
#ifndef _VELT_BYTES_H
/* In C, stdio.h includes this header at its end: included first, this one is then complete by
   the time stdio.h needs it. */
#include <stdio.h>
#endif
#ifndef _VELT_BYTES_H
#define _VELT_BYTES_H

/* Stores the byte c at cur and returns 1 when the stream is writing and buffered, at least
   three bytes of room are left (the character fast path of the formatter needs two after a
   store), and c is no newline, which may have to send a line. Otherwise returns 0 and changes
   nothing. quick_bin is left alone: the writers and fread look at the buffer before they trust
   it. The empty asm hides that past is cur + 2, so that the store and the new cur are made from
   past itself with one register less. */
static __inline__ int _io_store_byte(int __c, FILE *__f) {
    char *__past = __f->cur + 2;
    __asm__("" : "+r"(__past));
    if (__past >= __f->buf_end || __f->buf_mode == _IONBF || __f->writing != 1 ||
        (unsigned char)__c == '\n')
        return 0;
    __past[-2] = (char)__c;
    __f->cur = __past - 1;
    return 1;
}

/* The next byte, taken from the buffer, when one is there, nothing is pushed back, the stream
   is reading, and the byte needs no translation (a text stream's carriage return may begin a
   CR LF pair); otherwise -1, with nothing changed. ungot is -1 or a byte, and writing 0 or 1,
   so one test covers both. A reading stream with bytes in its buffer may be marked
   repositioned only after a move within its load, where the direction is already right. */
static __inline__ int _io_take_byte(FILE *__f) {
    char *__cur = __f->cur;
    if (__cur < __f->buf_end && !((__f->ungot + 1) | __f->writing) &&
        (*__cur != '\r' || !__f->text_mode)) {
        __f->cur = __cur + 1;
        return (unsigned char)*__cur;
    }
    return -1;
}

#if defined(__GNUC__) && !defined(__cplusplus)
/* What stdio.h gives a C program: the common case of putc, putchar, getc and getchar where they
   are called, the byte store and the byte take; everything else is left to fputc and fgetc.
   Each argument is evaluated once, and (putc)(c, f) or &putc still name the functions. */
static __inline__ int _io_putc_inline(int __c, FILE *__f) {
    return _io_store_byte(__c, __f) ? __c : fputc(__c, __f);
}

static __inline__ int _io_getc_inline(FILE *__f) {
    int __c = _io_take_byte(__f);
    return __c >= 0 ? __c : fgetc(__f);
}

#define putc(c, f) _io_putc_inline((c), (f))
#define putchar(c) _io_putc_inline((c), stdout)
#define getc(f) _io_getc_inline(f)
#define getchar() _io_getc_inline(stdin)
#endif

#endif
