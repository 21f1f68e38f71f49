/* A stream record that a test sets up itself over a descriptor of its own, in the state a fresh
   open for writing leaves: empty, at offset 0. The area belongs to the caller and must hold
   size + 8 bytes; the record is marked permanent so that closing it never frees anything. */
#ifndef VELT_TEST_RECORD_H
#define VELT_TEST_RECORD_H

#include <stdio.h>
#include <string.h>
#include <velt/streams.h>

/* Only an open makes a binary stream, and so only an open links the binary writer; a record
   made by hand stands for an open and links it too. */
static void (*const record_binary_writer)(const char *, FILE *, size_t, size_t *)
    __attribute__((used)) = _io_write_binary;
/* Likewise only setvbuf makes a stream unbuffered, and it brings the printf family's way of
   writing to such a stream. */
static int (*const record_setvbuf)(FILE *, char *, int, size_t) __attribute__((used)) = setvbuf;

static void record_init(FILE *f, char *area, size_t size, int fd, int text, int buf_mode) {
    memset(f, 0, sizeof *f);
    f->fd = fd;
    f->text_mode = text;
    f->quick_bin = !text;
    f->buf_mode = buf_mode;
    f->buf_base = area;
    f->buf_start = area + 4;
    area[2] = area[3] = 0;
    f->buf_size = size;
    f->buf_end = f->buf_start + size;
    *f->buf_end = '\n';
    f->cur = f->buf_start;
    f->writing = 1;
    f->ungot = -1;
    f->user_buf = 1;
    f->permanent = 1;
    f->is_open = 1;
}

#endif
