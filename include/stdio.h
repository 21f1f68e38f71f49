#ifndef _VELT_STDIO_H
#define _VELT_STDIO_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_NULL
#if !defined(__STRICT_ANSI__) || defined(_POSIX_C_SOURCE) || defined(_XOPEN_SOURCE) ||          \
    defined(_POSIX_SOURCE) || defined(_GNU_SOURCE) || defined(_DEFAULT_SOURCE) ||               \
    defined(_BSD_SOURCE)
#define _VELT_STDIO_POSIX
#define _VELT_WANT_SSIZE_T
#define _VELT_WANT_OFF_T
#endif
#ifdef _LARGEFILE64_SOURCE
#define _VELT_WANT_OFF_T
#endif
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
    int large; /* over a descriptor opened with O_LARGEFILE: the position may pass 2 GiB */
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
FILE *fopen(const char *, const char *) _VELT_OFF_NAME(fopen);
FILE *freopen(const char *, const char *, FILE *) _VELT_OFF_NAME(freopen);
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
int snprintf(char *, size_t, const char *, ...) _VELT_PRINTF(3, 4);
int vsnprintf(char *, size_t, const char *, __builtin_va_list) _VELT_PRINTF(3, 0);
/* ISO C 1999's: also in the compilers' own modes (gnu89) and for a program that asks for POSIX
   2001 or later (which has them), never in strict C89, where a program may use the names for
   its own. */
#if !defined(__STRICT_ANSI__) || defined(__cplusplus) ||                                           \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) ||                                 \
    (defined(_POSIX_C_SOURCE) && _POSIX_C_SOURCE >= 200112L) ||                                   \
    (defined(_XOPEN_SOURCE) && _XOPEN_SOURCE >= 600) || defined(_GNU_SOURCE) ||                   \
    defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
int vfscanf(FILE *, const char *, __builtin_va_list) _VELT_SCANF(2, 0);
int vscanf(const char *, __builtin_va_list) _VELT_SCANF(1, 0);
int vsscanf(const char *, const char *, __builtin_va_list) _VELT_SCANF(2, 0);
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

/* POSIX's stream functions, unless the program asks for strict ISO C without POSIX. */
#ifdef _VELT_STDIO_POSIX
FILE *fdopen(int, const char *);
int fileno(FILE *);
/* fseek and ftell with an off_t: with _FILE_OFFSET_BITS 64, positions past 2 GiB. */
int fseeko(FILE *, off_t, int) _VELT_OFF_NAME(fseeko);
off_t ftello(FILE *) _VELT_OFF_NAME(ftello);
#if !defined(__STRICT_ANSI__) || (defined(_POSIX_C_SOURCE) && _POSIX_C_SOURCE >= 200809L) ||   \
    (defined(_XOPEN_SOURCE) && _XOPEN_SOURCE >= 700) || defined(_GNU_SOURCE) ||                 \
    defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
ssize_t getdelim(char **, size_t *, int, FILE *);
ssize_t getline(char **, size_t *, FILE *);
#endif
#endif

/* The 64-bit forms, in any mode, for a program that asks for them by name. */
#ifdef _LARGEFILE64_SOURCE
FILE *fopen64(const char *, const char *);
FILE *freopen64(const char *, const char *, FILE *);
int fseeko64(FILE *, off64_t, int);
off64_t ftello64(FILE *);
#endif

_VELT_END

/* putc, putchar, getc and getchar expand to their common case inline (velt/bytes.h). */
#if defined(__GNUC__) && !defined(__cplusplus)
#include <velt/bytes.h>
#endif

#endif
