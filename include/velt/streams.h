/* velt's stream layer: the stream table, the standard records and the steps behind the
   stream functions. Programs may use these directly, for example to set up a stream record
   over a descriptor of their own. */
#ifndef _VELT_STREAMS_H
#define _VELT_STREAMS_H

#include <stdio.h>

#define _IO_SLOTS 253
#define _IO_TABLE_SIZE 256
#define _IO_STD_AREA 6160
#define _IO_BUF_ALLOC 6152

_VELT_BEGIN

/* Streams opened by fopen and tmpfile, slots 0 to 252; a null slot is free. */
extern FILE *_io_table[_IO_TABLE_SIZE];

/* The working record shared by the steps of the open in progress. */
struct _io_open_work {
    FILE *rec;
    int slot_index;
    int failed;
    const char *path;
    const char *mode_str;
    int state;
};
extern struct _io_open_work _io_open_ctx;
extern int _io_reopening;
extern char _io_tmp_name[L_tmpnam];

extern FILE _io_stdin_file;
extern FILE _io_stdout_file;
extern FILE _io_stderr_file;
extern FILE *_io_stdin;
extern FILE *_io_stdout;
extern FILE *_io_stderr;
extern char _io_stdin_buf[_IO_STD_AREA];
extern char _io_stdout_buf[_IO_STD_AREA];
extern char _io_stderr_buf[_IO_STD_AREA];

/* Gives the three standard records their state at the first start-up level (the descriptors
   are set at every level). */
void _io_std_init(void);

void _io_find_slot(void);
void _io_read(FILE *stream, void *dest, size_t count, int *result);
void _io_write(FILE *stream, const void *src, size_t count, int *result);

void _io_write_buffered(const void *data, size_t size, size_t nmemb, FILE *stream, size_t total,
                        size_t *items);
void _io_write_lines(const char *src, FILE *stream, size_t total, size_t *written);
void _io_write_binary(const char *src, FILE *stream, size_t total, size_t *written);
void _io_read_text(char *dest, FILE *stream, size_t total, size_t *got);
void _io_read_binary(char *dest, FILE *stream, size_t total, size_t *got);

/* Gives back c, the character that the last read of stream delivered, so that it is the next
   one read, without taking the caller's one character of push-back: the stream steps back over
   it in its buffer. Where the buffer does not show it as the byte just delivered, c goes back
   through ungetc. first says that c is the first character the caller read, which may have
   come from the push-back slot: then a reading buffer used up to its end cannot tell, and ungetc
   takes it too. Returns c, or EOF when it could not be given back. */
int _io_unread(FILE *stream, int c, int first);

int _io_open_path(const char *path, int kind, int *failed);
void _io_parse_mode(void);
void _io_open_descriptor(void);
void _io_open_stream(void);

_VELT_END

#endif
