#ifndef _VELT_STDIO_H
#define _VELT_STDIO_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_NULL
#include <velt/types.h>

/* A stream: one kernel descriptor, one buffer, and the flags that say how the buffer is used.
   The position of a stream is always buf_pos + (cur - buf_start). */
typedef struct _io_file {
    int fd;
    int quick_bin;    /* nothing pending: large binary transfers may bypass the buffer */
    int quick_text;   /* a text stream reading line after line: fgets may scan directly */
    int text_mode;
    int slot;         /* index in the stream table; 0 for the standard streams */
    long buf_pos;     /* file offset of the byte at buf_start */
    int repositioned; /* the next buffered read or write fixes the direction */
    char *buf_start;
    size_t buf_size;
    char *cur;
    char *buf_end; /* a newline sentinel is kept at *buf_end */
    int err;
    int eof;
    int ungot; /* pushed-back character, or -1 */
    int buf_mode;
    char *buf_base; /* what is handed back to free */
    int from_gets;
    int writing; /* 1 while the buffer holds output, 0 while it holds input */
    int update;
    int user_buf;
    int permanent; /* one of the three static standard streams */
    int is_open;
    char mode[4];
    int put_char;
    int is_temp;
} FILE;

typedef long fpos_t;

#define BUFSIZ 6144
#define EOF (-1)
#define FOPEN_MAX 256
#define FILENAME_MAX 4096
#define L_tmpnam 13
#define TMP_MAX 256

#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

#define _IOFBF 1
#define _IOLBF 2
#define _IONBF 3

_VELT_BEGIN

/* The addresses never change, so a compiler may ask once. */
_VELT_CONST FILE **_io_get_stdin(void);
_VELT_CONST FILE **_io_get_stdout(void);
_VELT_CONST FILE **_io_get_stderr(void);

#define stdin (*_io_get_stdin())
#define stdout (*_io_get_stdout())
#define stderr (*_io_get_stderr())

int remove(const char *);
int rename(const char *, const char *);
FILE *tmpfile(void);
char *tmpnam(char *);

int fclose(FILE *);
int fflush(FILE *);
FILE *fopen(const char *, const char *);
FILE *freopen(const char *, const char *, FILE *);
void setbuf(FILE *, char *);
int setvbuf(FILE *, char *, int, size_t);

int fprintf(FILE *, const char *, ...) _VELT_PRINTF(2, 3);
int fscanf(FILE *, const char *, ...) _VELT_SCANF(2, 3);
int printf(const char *, ...) _VELT_PRINTF(1, 2);
int scanf(const char *, ...) _VELT_SCANF(1, 2);
int sprintf(char *, const char *, ...) _VELT_PRINTF(2, 3);
int sscanf(const char *, const char *, ...) _VELT_SCANF(2, 3);
int vfprintf(FILE *, const char *, __builtin_va_list) _VELT_PRINTF(2, 0);
int vprintf(const char *, __builtin_va_list) _VELT_PRINTF(1, 0);
int vsprintf(char *, const char *, __builtin_va_list) _VELT_PRINTF(2, 0);
int vfscanf(FILE *, const char *, __builtin_va_list) _VELT_SCANF(2, 0);
int vscanf(const char *, __builtin_va_list) _VELT_SCANF(1, 0);
int vsscanf(const char *, const char *, __builtin_va_list) _VELT_SCANF(2, 0);

/* printf, fprintf and sprintf without the floating conversions, and without any directive but
   %d, %s, %c, %n and %%: what the inline definitions below call for a format that they could
   read. Given a format of the other kind they do not print what printf would. */
int _fmt_printf_plain(const char *, ...) _VELT_PRINTF(1, 2);
int _fmt_fprintf_plain(FILE *, const char *, ...) _VELT_PRINTF(2, 3);
int _fmt_sprintf_plain(char *, const char *, ...) _VELT_PRINTF(2, 3);
int _fmt_printf_short(const char *, ...) _VELT_PRINTF(1, 2);
int _fmt_fprintf_short(FILE *, const char *, ...) _VELT_PRINTF(2, 3);
int _fmt_sprintf_short(char *, const char *, ...) _VELT_PRINTF(2, 3);

/* With gcc's optimiser, a call of printf, fprintf or sprintf whose format is a string literal
   goes to the entry above that its directives need, decided while the call is compiled: a
   program that never prints a floating value then links no floating conversion. The format's
   first eight directives are read by string builtins that fold to constants only for a
   literal; anything else, a format with more or one that the reading is not sure of, calls the
   function itself. A format without "%", and the ones that the compiler turns into puts,
   putchar, fputs, fputc or strcpy, call the function too, so that it still can. Defining
   _VELT_NO_FORMAT_CHOICE before this header leaves every call to the function. */
#if defined(__GNUC__) && !defined(__clang__) && !defined(__cplusplus) &&                         \
    defined(__OPTIMIZE__) && !defined(__NO_INLINE__) && !defined(_VELT_NO_FORMAT_CHOICE)
#define _VELT_FMT_INLINE                                                                          \
    extern __inline__ __attribute__((__always_inline__, __gnu_inline__, __artificial__))
#define _VELT_FMT_FLOAT(c)                                                                        \
    (((c) == 'e') | ((c) == 'E') | ((c) == 'f') | ((c) == 'F') | ((c) == 'g') | ((c) == 'G'))
/* One directive. __p goes to the next "%" and past its directive; with no "%" left it stays on
   the NUL. __q: the character after the "%"; __s: a short directive, a lone "%" or none at all.
   A long directive is read as the run of the characters that may stand between a "%" and its
   conversion letter (a run that holds all that the engine reads, and no "%") and the
   character after it. That character is the conversion letter or text after one; as a
   floating letter or a "%" (which may begin the next directive) it calls for the function
   itself. Straight-line code of string builtins that fold to constants for a literal: no
   branch for the optimiser to multiply when they do not. */
#define _VELT_FMT_STEP                                                                            \
    __p += __builtin_strcspn(__p, "%");                                                           \
    __any |= *__p != 0;                                                                           \
    __q = __p + (*__p != 0);                                                                      \
    __s = (*__q == 'd') | (*__q == 's') | (*__q == 'c') | (*__q == 'n') | (*__q == '%') |         \
          (*__q == 0);                                                                            \
    __r = __q + __builtin_strspn(__q, "-+ #0123456789.*hlL");                                     \
    __fl |= !__s & (_VELT_FMT_FLOAT(*__r) | (*__r == '%'));                                       \
    __long |= !__s;                                                                               \
    __p = __q + __s * (*__q != 0) + !__s * ((__r - __q) + (*__r != 0));
#define _VELT_FMT_STEP4 _VELT_FMT_STEP _VELT_FMT_STEP _VELT_FMT_STEP _VELT_FMT_STEP

/* 0: short directives only; 1: no floating conversion; 2: anything; 3: no directive. Sixteen
   directives are read; a format with more calls the function itself. */
_VELT_FMT_INLINE int _fmt_format_kind(const char *__f) {
    const char *__p = __f, *__q, *__r;
    int __any = 0, __fl = 0, __long = 0, __s, __kind;
    _VELT_FMT_STEP4 _VELT_FMT_STEP4
    __p += __builtin_strcspn(__p, "%");
    __kind = __fl | (*__p != 0) ? 2 : !__any ? 3 : __long;
    return __builtin_constant_p(__kind) ? __kind : 2;
}

_VELT_FMT_INLINE int printf(const char *__f, ...) {
    int __k = _fmt_format_kind(__f);
    if (__k < 2 && !(__f[0] == '%' && ((__f[1] == 's' && __f[2] == '\n' && !__f[3]) ||
                                       (__f[1] == 'c' && !__f[2])))) {
        if (__k) return _fmt_printf_plain(__f, __builtin_va_arg_pack());
        return _fmt_printf_short(__f, __builtin_va_arg_pack());
    }
    return printf(__f, __builtin_va_arg_pack());
}

_VELT_FMT_INLINE int fprintf(FILE *__s, const char *__f, ...) {
    int __k = _fmt_format_kind(__f);
    if (__k < 2 && !(__f[0] == '%' && (__f[1] == 's' || __f[1] == 'c') && !__f[2])) {
        if (__k) return _fmt_fprintf_plain(__s, __f, __builtin_va_arg_pack());
        return _fmt_fprintf_short(__s, __f, __builtin_va_arg_pack());
    }
    return fprintf(__s, __f, __builtin_va_arg_pack());
}

_VELT_FMT_INLINE int sprintf(char *__b, const char *__f, ...) {
    int __k = _fmt_format_kind(__f);
    if (__k < 2 && !(__f[0] == '%' && __f[1] == 's' && !__f[2])) {
        if (__k) return _fmt_sprintf_plain(__b, __f, __builtin_va_arg_pack());
        return _fmt_sprintf_short(__b, __f, __builtin_va_arg_pack());
    }
    return sprintf(__b, __f, __builtin_va_arg_pack());
}
#endif

int fgetc(FILE *);
char *fgets(char *, int, FILE *);
int fputc(int, FILE *);
int fputs(const char *, FILE *);
int getc(FILE *);
int getchar(void);
char *gets(char *);
int putc(int, FILE *);
int putchar(int);
int puts(const char *);
int ungetc(int, FILE *);

size_t fread(void *, size_t, size_t, FILE *);
size_t fwrite(const void *, size_t, size_t, FILE *);

int fgetpos(FILE *, fpos_t *);
int fseek(FILE *, long, int);
int fsetpos(FILE *, const fpos_t *);
long ftell(FILE *);
void rewind(FILE *);

void clearerr(FILE *);
int feof(FILE *);
int ferror(FILE *);
void perror(const char *);

_VELT_END

#if defined(__GNUC__) && !defined(__cplusplus)
/* The common case of putc, putchar, getc and getchar where they are called: a byte stored into
   or taken from the buffer exactly as fputc and fgetc store and take it; everything else is
   left to those functions. Each argument is evaluated once, and (putc)(c, f) or &putc still
   name the functions. */
static __inline__ int _io_putc_inline(int __c, FILE *__f) {
    char *__past = __f->cur + 2;
    __f->quick_bin = 0;
    if (__past >= __f->buf_end || __f->buf_mode == _IONBF || (unsigned char)__c == '\n')
        return fputc(__c, __f);
    __past[-2] = (char)__c;
    __f->cur = __past - 1;
    return __c;
}

static __inline__ int _io_getc_inline(FILE *__f) {
    char *__cur = __f->cur;
    if (__cur < __f->buf_end && __f->ungot == -1 && !__f->writing &&
        (*__cur != '\r' || !__f->text_mode)) {
        __f->cur = __cur + 1;
        return (unsigned char)*__cur;
    }
    return fgetc(__f);
}

#define putc(c, f) _io_putc_inline((c), (f))
#define putchar(c) _io_putc_inline((c), stdout)
#define getc(f) _io_getc_inline(f)
#define getchar() _io_getc_inline(stdin)
#endif

#endif
