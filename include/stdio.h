#ifndef _VELT_STDIO_H
#define _VELT_STDIO_H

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

FILE **_io_get_stdin(void);
FILE **_io_get_stdout(void);
FILE **_io_get_stderr(void);

#define stdin (*_io_get_stdin())
#define stdout (*_io_get_stdout())
#define stderr (*_io_get_stderr())

int remove(const char *path);
int rename(const char *old, const char *new_name);
FILE *tmpfile(void);
char *tmpnam(char *s);

int fclose(FILE *stream);
int fflush(FILE *stream);
FILE *fopen(const char *path, const char *mode);
FILE *freopen(const char *path, const char *mode, FILE *stream);
void setbuf(FILE *stream, char *buf);
int setvbuf(FILE *stream, char *buf, int mode, size_t size);

int fprintf(FILE *stream, const char *format, ...) _VELT_PRINTF(2, 3);
int fscanf(FILE *stream, const char *format, ...) _VELT_SCANF(2, 3);
int printf(const char *format, ...) _VELT_PRINTF(1, 2);
int scanf(const char *format, ...) _VELT_SCANF(1, 2);
int sprintf(char *s, const char *format, ...) _VELT_PRINTF(2, 3);
int sscanf(const char *s, const char *format, ...) _VELT_SCANF(2, 3);
int vfprintf(FILE *stream, const char *format, __builtin_va_list ap) _VELT_PRINTF(2, 0);
int vprintf(const char *format, __builtin_va_list ap) _VELT_PRINTF(1, 0);
int vsprintf(char *s, const char *format, __builtin_va_list ap) _VELT_PRINTF(2, 0);

int fgetc(FILE *stream);
char *fgets(char *s, int n, FILE *stream);
int fputc(int c, FILE *stream);
int fputs(const char *s, FILE *stream);
int getc(FILE *stream);
int getchar(void);
char *gets(char *s);
int putc(int c, FILE *stream);
int putchar(int c);
int puts(const char *s);
int ungetc(int c, FILE *stream);

size_t fread(void *data, size_t size, size_t nmemb, FILE *stream);
size_t fwrite(const void *data, size_t size, size_t nmemb, FILE *stream);

int fgetpos(FILE *stream, fpos_t *pos);
int fseek(FILE *stream, long offset, int whence);
int fsetpos(FILE *stream, const fpos_t *pos);
long ftell(FILE *stream);
void rewind(FILE *stream);

void clearerr(FILE *stream);
int feof(FILE *stream);
int ferror(FILE *stream);
void perror(const char *s);

_VELT_END

#endif
