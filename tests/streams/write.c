/* The standard streams as start-up leaves them, the stream table, fflush, and the results of
   the writing functions. */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include <velt/streams.h>
#include "check.h"
#include "record.h"

#define O_CREATE_TRUNC 0x241
#define O_RDWR 2

static void test_standard_streams(void) {
    static const struct {
        const char *name;
        FILE *f;
        char *area;
        int fd, offset, writing;
    } std[] = {
        {"stdin", &_io_stdin_file, _io_stdin_buf, 0, 4, 0},
        {"stdout", &_io_stdout_file, _io_stdout_buf, 1, 2, 1},
        {"stderr", &_io_stderr_file, _io_stderr_buf, 2, 2, 1},
    };
    unsigned i;
    CHECK(stdin == &_io_stdin_file && stdout == &_io_stdout_file && stderr == &_io_stderr_file);
    CHECK(_io_get_stdout() == &_io_stdout);
    for (i = 0; i < 3; ++i) {
        FILE *f = std[i].f;
        const char *n = std[i].name;
        CHECK_INT_CASE(n, f->fd, std[i].fd);
        CHECK_INT_CASE(n, f->text_mode, 1);
        CHECK_INT_CASE(n, f->buf_mode, _IOLBF);
        CHECK_INT_CASE(n, f->buf_base == std[i].area, 1);
        CHECK_INT_CASE(n, f->buf_start - f->buf_base, std[i].offset);
        CHECK_INT_CASE(n, f->buf_start[-1] | f->buf_start[-2], 0);
        CHECK_INT_CASE(n, f->buf_size, BUFSIZ);
        CHECK_INT_CASE(n, f->buf_end - f->buf_start, BUFSIZ);
        CHECK_INT_CASE(n, *f->buf_end, '\n');
        CHECK_INT_CASE(n, f->writing, std[i].writing);
        CHECK_INT_CASE(n, f->cur == (f->writing ? f->buf_start : f->buf_end), 1);
        CHECK_INT_CASE(n, f->buf_pos, f->writing ? 0 : -BUFSIZ);
        /* the position rule gives 0 for all three */
        CHECK_INT_CASE(n, f->buf_pos + (f->cur - f->buf_start), 0);
        CHECK_INT_CASE(n, f->ungot, -1);
        CHECK_INT_CASE(n, f->permanent && f->is_open, 1);
        CHECK_INT_CASE(n,
                       f->quick_bin | f->quick_text | f->slot | f->repositioned | f->err | f->eof |
                           f->from_gets | f->update | f->user_buf | f->put_char | f->is_temp |
                           f->large | f->mode[0],
                       0);
    }
}

static FILE rec;
static char area[BUFSIZ + 8];

static void test_results(void) {
    int fd = _sys_open("results.tmp", O_CREATE_TRUNC, 0644);
    char back[16];
    record_init(&rec, area, BUFSIZ, fd, 1, _IOFBF);
    CHECK_INT(fputc(-2, &rec), -2); /* c comes back unchanged; the byte is 254 */
    CHECK_INT(putc('a' + 256, &rec), 'a' + 256);
    CHECK_INT(fputs("", &rec), 0);
    CHECK_INT(fwrite("zz", 0, 1, &rec), 1);
    CHECK_INT(fwrite("zz", 0, 5, &rec), 0);
    CHECK_INT(fwrite("zz", 1, 0, &rec), 0);
    CHECK_INT(fwrite("abcdef", 2, 3, &rec), 3);
    CHECK_INT(fwrite("abcdefg", 7, 1, &rec), 1);
    CHECK_INT(rec.cur - rec.buf_start, 2 + 6 + 7);
    CHECK_INT(fflush(&rec), 0);
    CHECK_INT(fflush(&rec), 0);
    CHECK_INT(rec.buf_pos, 15);
    _sys_close(fd);
    fd = _sys_open("results.tmp", O_RDWR, 0);
    CHECK_INT(_sys_read(fd, back, sizeof back), 15);
    CHECK_MEM(back,
              "\xfe"
              "aabcdefabcdefg",
              15);
    _sys_close(fd);

    /* a failing descriptor: err is set, the results report it */
    record_init(&rec, area, BUFSIZ, 99, 0, _IONBF);
    CHECK_INT(fputc('x', &rec), EOF);
    CHECK_INT(rec.err, 1);
    CHECK_INT(fwrite("abc", 1, 3, &rec), 0);
    CHECK_INT(fputs("abc", &rec), EOF);
}

/* A stream that holds input keeps it: fflush hands over only pending output. */
static void test_flush_reading(void) {
    int fd = _sys_open("results.tmp", O_RDWR, 0);
    record_init(&rec, area, BUFSIZ, fd, 1, _IOFBF);
    rec.writing = 0;
    memcpy(rec.buf_start, "unread", 6);
    rec.cur = rec.buf_start;
    rec.buf_end = rec.buf_start + 6;
    CHECK_INT(fflush(&rec), 0);
    CHECK(rec.cur == rec.buf_start && rec.buf_end == rec.buf_start + 6);
    CHECK_MEM(rec.buf_start, "unread", 6);
    _sys_close(fd);
}

/* fflush(NULL) flushes the standard output streams and every stream in the table, and reports
   a failure of any of them. */
static void test_flush_all(void) {
    static FILE a, b;
    static char area_a[32], area_b[32];
    int fd = _sys_open("all.tmp", O_CREATE_TRUNC, 0644);
    char back[16];
    long out_pos = stdout->buf_pos, err_pos = stderr->buf_pos;
    record_init(&a, area_a, 16, fd, 1, _IOFBF);
    record_init(&b, area_b, 16, 99, 1, _IOFBF);
    _io_table[5] = &a;
    fputs("pending", &a);
    fputs("[flushed]", stdout);
    fputs("[flushed]", stderr);
    CHECK_INT(fflush(NULL), 0);
    CHECK_INT(a.cur - a.buf_start, 0);
    CHECK_INT(stdout->cur - stdout->buf_start, 0);
    CHECK_INT(stderr->cur - stderr->buf_start, 0);
    CHECK_INT(stdout->buf_pos - out_pos, 9);
    CHECK_INT(stderr->buf_pos - err_pos, 9);
    _io_table[9] = &b;
    fputs("lost", &b);
    fputs("more", &a);
    CHECK_INT(fflush(NULL), EOF);
    CHECK_INT(a.cur - a.buf_start, 0);
    _io_table[5] = _io_table[9] = 0;
    _sys_close(fd);
    fd = _sys_open("all.tmp", O_RDWR, 0);
    CHECK_INT(_sys_read(fd, back, sizeof back), 11);
    CHECK_MEM(back, "pendingmore", 11);
    _sys_close(fd);
}

static void test_find_slot(void) {
    static FILE dummy;
    int i;
    for (i = 0; i < _IO_SLOTS; ++i) CHECK_INT_CASE("table empty at start", _io_table[i] == 0, 1);
    _io_open_ctx.failed = 0;
    _io_find_slot();
    CHECK_INT(_io_open_ctx.failed, 0);
    CHECK_INT(_io_open_ctx.slot_index, 0);
    for (i = 0; i < _IO_SLOTS; ++i) _io_table[i] = &dummy;
    _io_table[7] = 0;
    _io_find_slot();
    CHECK_INT(_io_open_ctx.slot_index, 7);
    _io_table[7] = &dummy;
    _io_table[253] = 0;
    _io_find_slot(); /* slots 253 to 255 are never used */
    CHECK_INT(_io_open_ctx.failed, 1);
    for (i = 0; i < _IO_TABLE_SIZE; ++i) _io_table[i] = 0;
}

/* A stream left empty and repositioned while reading turns to writing at the same position on
   its first buffered write; fputc gets there through fwrite, since cur stands at buf_end. */
static void test_direction_switch(void) {
    static const int via_fputc[] = {0, 1};
    int i, fd = _sys_open("switch.tmp", O_CREATE_TRUNC, 0644);
    for (i = 0; i < 2; ++i) {
        record_init(&rec, area, BUFSIZ, fd, 0, _IOFBF);
        rec.writing = 0;
        rec.quick_bin = 0;
        rec.repositioned = 1;
        rec.cur = rec.buf_end;
        rec.buf_pos = 100 - BUFSIZ;
        if (via_fputc[i])
            CHECK_INT(fputc('a', &rec), 'a');
        else
            CHECK_INT(fwrite("ab", 1, 2, &rec), 2);
        CHECK_INT_CASE("writing after the switch", rec.writing, 1);
        CHECK_INT_CASE("repositioned cleared", rec.repositioned, 0);
        CHECK_INT_CASE("position kept", rec.buf_pos, 100);
        CHECK_INT_CASE("bytes buffered", rec.cur - rec.buf_start, via_fputc[i] ? 1 : 2);
    }
    _sys_close(fd);
}

static void test_kernel_wrappers(void) {
    char buf[4];
    int got = 5;
    record_init(&rec, area, BUFSIZ, 99, 0, _IOFBF);
    _io_read(&rec, buf, sizeof buf, &got);
    CHECK_INT(got, 0); /* a failed read is the end of the data, and an error */
    CHECK_INT(rec.err, 1);
    rec.err = 0;
    _io_write(&rec, "ab", 2, &got);
    CHECK_INT(got, 0);
    CHECK_INT(rec.err, 1);
}

/* A fully buffered text stream, byte by byte: a newline with two bytes of room or fewer sends
   the buffer first, any other byte that fills the buffer sends it after. Random writes of every
   length, checked against that rule after each call, with buffers of 2 bytes and up. */
static void test_full_text_rule(void) {
    static const size_t sizes[] = {2, 3, 4, 5, 8, 13, 64};
    static char data[40];
    unsigned long seed = 1;
    unsigned i, step;
    int fd = _sys_open("full-text.tmp", O_CREATE_TRUNC, 0644);
    for (i = 0; i < sizeof sizes / sizeof *sizes; ++i) {
        long pending = 0, sent = 0;
        record_init(&rec, area, sizes[i], fd, 1, _IOFBF);
        for (step = 0; step < 3000; ++step) {
            size_t n, k;
            seed = seed * 1103515245 + 12345;
            n = (seed >> 16) % (sizeof data);
            for (k = 0; k < n; ++k) {
                seed = seed * 1103515245 + 12345;
                data[k] = (seed >> 16) % 4 ? 'a' : '\n';
            }
            if (n == 1 && (seed >> 20) % 2)
                CHECK_INT_CASE("fputc", fputc(data[0], &rec), data[0]);
            else
                CHECK_INT_CASE("fwrite", fwrite(data, 1, n, &rec), n);
            for (k = 0; k < n; ++k) {
                if (data[k] == '\n' && (long)sizes[i] - pending <= 2) {
                    sent += pending;
                    pending = 0;
                }
                if (++pending == (long)sizes[i]) {
                    sent += pending;
                    pending = 0;
                }
            }
            if (!CHECK_INT_CASE("pending", rec.cur - rec.buf_start, pending) ||
                !CHECK_INT_CASE("sent", rec.buf_pos, sent))
                break;
        }
    }
    _sys_close(fd);
}

/* fputs writes as fwrite of the string's bytes does: the same bytes buffered, the same bytes
   handed to the kernel, whatever the buffering, the bytes pending before, the string's length
   against the room left (its last two bytes, where a newline or a full buffer sends it), its
   newlines, and where it lies against the end of a page (across it, and ending just before a
   page that may not be touched: a read into it ends the test with a fault). The file is read
   back with fread, which also brings the one-pass fputs of programs that read. */
static char page_area[4 * 4096], text_area[200];

static long pending(FILE *f) {
    return (long)(f->cur - f->buf_start);
}

static void test_fputs_like_fwrite(void) {
    static const struct {
        int mode, pending, length, newline; /* newline: its index in the string, or -1 */
    } cases[] = {
        {_IOFBF, 0, 1, -1},   {_IOFBF, 0, 40, -1},  {_IOFBF, 0, 40, 39},  {_IOFBF, 50, 48, -1},
        {_IOFBF, 50, 49, -1}, {_IOFBF, 50, 50, -1}, {_IOFBF, 50, 51, -1}, {_IOFBF, 50, 48, 47},
        {_IOFBF, 50, 49, 48}, {_IOFBF, 52, 47, 46}, {_IOFBF, 52, 47, -1}, {_IOFBF, 52, 46, 45},
        {_IOFBF, 90, 30, -1}, {_IOLBF, 0, 33, -1},  {_IOLBF, 0, 33, 5},   {_IOLBF, 0, 33, 32},
        {_IOLBF, 60, 38, -1}, {_IOLBF, 60, 39, -1}, {_IOLBF, 60, 40, 2},  {_IONBF, 0, 20, -1},
        {_IONBF, 10, 20, 19},
    };
    static char area_a[100 + 8], area_b[100 + 8];
    FILE a, b;
    unsigned i, k, at;
    char *page = (char *)(((unsigned long)page_area + 4095) & ~4095ul) + 4096;
    char *guard = page + 4096;
    for (i = 0; i < sizeof text_area; ++i) text_area[i] = (char)('a' + i % 26);
    CHECK_INT(_sys_mprotect(guard, 4096, 0), 0);
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
        /* from the start of a page, across its start at each place of a block, and with its NUL
           at each place of the last block before the guard page */
        for (at = 0; at < 36; ++at) {
            char *str = at >= 20  ? guard - cases[i].length - 1 - (at - 20)
                        : at != 0 ? page - cases[i].length + at - 1
                                  : page;
            char name[2][16], got[2][300];
            long n[2];
            memcpy(str, text_area, (size_t)cases[i].length);
            str[cases[i].length] = '\0';
            if (cases[i].newline >= 0) str[cases[i].newline] = '\n';
            for (k = 0; k < 2; ++k) {
                FILE *f = k ? &b : &a;
                FILE *r;
                memcpy(name[k], k ? "like-fwrite" : "like-fputs", 12);
                record_init(f, k ? area_b : area_a, 100, _sys_open(name[k], O_CREATE_TRUNC, 0644),
                            1, cases[i].mode);
                if (cases[i].pending) fwrite(text_area, 1, (size_t)cases[i].pending, f);
                if (k)
                    CHECK_INT_CASE("fwrite", fwrite(str, 1, strlen(str), f), strlen(str));
                else
                    CHECK_INT_CASE("fputs", fputs(str, f), 0);
                r = fopen(name[k], "rb");
                n[k] = (long)fread(got[k], 1, sizeof got[k], r);
                fclose(r);
            }
            if (!CHECK_INT_CASE("pending", pending(&a), pending(&b)) ||
                !CHECK_MEM(a.buf_start, b.buf_start, pending(&b)) ||
                !check_mem_at(__FILE__, __LINE__, "sent", got[0], n[0], got[1], n[1]) ||
                !CHECK_INT_CASE("position", ftell(&a), ftell(&b))) {
                check_out("  case ");
                check_out_num((long)i);
                check_out(" at ");
                check_out_num((long)at);
                check_out("\n");
            }
            _sys_close(a.fd);
            _sys_close(b.fd);
        }
    }
    CHECK_INT(_sys_mprotect(guard, 4096, 3), 0);
}

int main(void) {
    test_standard_streams();
    test_full_text_rule();
    test_results();
    test_flush_reading();
    test_flush_all();
    test_find_slot();
    test_direction_switch();
    test_kernel_wrappers();
    test_fputs_like_fwrite();
    return check_done();
}
