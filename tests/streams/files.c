/* Opening and closing: the open states, the stream table, freopen, fclose's result, temporary
   files and names, remove and rename, setvbuf and setbuf. The kernel's side (open flags,
   permissions, other users, other processes) is checked by files.py. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>
#include <velt/streams.h>
#include "check.h"
#include "files.h"

static void test_modes(void) {
    static const struct {
        const char *mode, *copy;
        int text, update, writing, quick_bin, size, pos;
    } modes[] = {
        {"r", "r", 1, 0, 0, 0, 10, 0},      {"rt", "rt", 1, 0, 0, 0, 10, 0},
        {"w", "w", 1, 0, 1, 0, 0, 0},       {"a", "a", 1, 1, 0, 0, 10, 10},
        {"rb", "rb", 0, 0, 0, 1, 10, 0},    {"wb", "wb", 0, 0, 1, 1, 0, 0},
        {"ab", "ab", 0, 1, 0, 0, 10, 10},   {"r+", "r+", 1, 1, 0, 0, 10, 0},
        {"w+", "w+", 1, 1, 1, 0, 0, 0},     {"a+", "a+", 1, 1, 0, 0, 10, 10},
        {"r+b", "r+b", 0, 1, 0, 0, 10, 0},  {"rb+", "rb+", 0, 1, 0, 0, 10, 0},
        {"w+b", "w+b", 0, 1, 1, 0, 0, 0},   {"wb+", "wb+", 0, 1, 1, 0, 0, 0},
        {"a+b", "a+b", 0, 1, 0, 0, 10, 10}, {"ab+", "ab+", 0, 1, 0, 0, 10, 10},
        {"r+t", "r+t", 1, 1, 0, 0, 10, 0},  {"wbxyz", "wbx", 0, 0, 1, 1, 0, 0},
    };
    static const char *const bad[] = {"", "q", "+r", "br", "R", "x+"};
    unsigned i;
    for (i = 0; i < sizeof modes / sizeof *modes; ++i) {
        const char *m = modes[i].mode;
        FILE *f;
        put_file("modes", "0123456789", 10);
        f = fopen("modes", m);
        if (!CHECK_INT_CASE(m, f != NULL, 1)) continue;
        CHECK_INT_CASE(m, f->text_mode, modes[i].text);
        CHECK_INT_CASE(m, f->update, modes[i].update);
        CHECK_INT_CASE(m, f->repositioned, modes[i].update);
        CHECK_INT_CASE(m, f->writing, modes[i].writing);
        CHECK_INT_CASE(m, f->quick_bin, modes[i].quick_bin);
        CHECK_STR_CASE(m, f->mode, modes[i].copy);
        CHECK_INT_CASE(m, f->buf_mode, _IOFBF);
        CHECK_INT_CASE(m, f->buf_size, BUFSIZ);
        CHECK_INT_CASE(m, f->buf_start - f->buf_base, 4);
        CHECK_INT_CASE(m, f->buf_start[-1] | f->buf_start[-2], 0);
        CHECK_INT_CASE(m, *f->buf_end, '\n');
        CHECK_INT_CASE(m, f->ungot, -1);
        CHECK_INT_CASE(m,
                       f->err | f->eof | f->quick_text | f->from_gets | f->user_buf | f->permanent |
                           f->is_temp,
                       0);
        CHECK_INT_CASE(m, f->is_open, 1);
        CHECK_INT_CASE(m, _io_table[f->slot] == f, 1);
        CHECK_INT_CASE(m, file_size("modes"), modes[i].size);
        CHECK_INT_CASE(m, ftell(f), modes[i].pos);
        CHECK_INT_CASE(m, fclose(f), 0);
    }
    for (i = 0; i < sizeof bad / sizeof *bad; ++i) {
        errno = 12345;
        CHECK_INT_CASE(bad[i], fopen("modes", bad[i]) == NULL, 1);
        CHECK_INT_CASE(bad[i], errno, 12345);
    }
    CHECK(fopen("missing", "r") == NULL);
    CHECK_INT(errno, -2);
    CHECK(fopen("missing", "r+") == NULL);
    CHECK(fopen("no/such/dir", "w") == NULL);
    CHECK_INT(errno, -2);
    CHECK_INT(file_size("missing"), -1);
    for (i = 0; i < _IO_SLOTS; ++i) CHECK_INT_CASE("no slot left taken", _io_table[i] == NULL, 1);
}

/* What each mode may do with the file afterwards. */
static void test_mode_behaviour(void) {
    char buf[32];
    FILE *f, *g;

    put_file("behave", "0123456789", 10);
    f = fopen("behave", "w+");
    CHECK_INT(fputs("hello", f), 0);
    rewind(f);
    CHECK_INT(fread(buf, 1, 32, f), 5); /* a "w+" stream reads back what it wrote */
    CHECK_MEM(buf, "hello", 5);
    fclose(f);

    f = fopen("behave", "r");
    CHECK_INT(fputc('x', f), EOF); /* read only: refused at the call */
    CHECK_INT(ferror(f), 1);
    CHECK_INT(fflush(f), 0); /* nothing was kept to retry */
    CHECK_INT(fclose(f), 0);
    CHECK_INT(file_bytes("behave", buf, 32), 5);
    CHECK_MEM(buf, "hello", 5);

    /* An append open never truncates; every write lands at the end, also after a seek, and
       ftell then reports where it landed. */
    f = fopen("behave", "a");
    CHECK_INT(ftell(f), 5);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(fputs("AB", f), 0);
    CHECK_INT(ftell(f), 7);
    CHECK_INT(fflush(f), 0);
    CHECK_INT(ftell(f), 7);
    fclose(f);
    CHECK_INT(file_bytes("behave", buf, 32), 7);
    CHECK_MEM(buf, "helloAB", 7);

    /* Two appenders of one file never overwrite each other. */
    f = fopen("behave", "a");
    g = fopen("behave", "ab");
    CHECK_INT(fputs("one\n", f) | fflush(f), 0);
    CHECK_INT(fputs("two\n", g) | fflush(g), 0);
    CHECK_INT(fputs("three\n", f) | fflush(f), 0);
    CHECK_INT(ftell(f), 21);
    CHECK_INT(ftell(g), 21);
    fclose(f);
    fclose(g);
    CHECK_INT(file_bytes("behave", buf, 32), 21);
    CHECK_MEM(buf, "helloABone\ntwo\nthree\n", 21);

    /* "a+" reads from anywhere and writes at the end. */
    f = fopen("behave", "a+");
    rewind(f);
    CHECK_INT(fread(buf, 1, 5, f), 5);
    CHECK_MEM(buf, "hello", 5);
    CHECK_INT(fseek(f, 0, SEEK_CUR), 0);
    CHECK_INT(fputc('!', f), '!');
    CHECK_INT(ftell(f), 22);
    /* Moved after a write: the position is where it was moved to, until the next write. */
    CHECK_INT(fseek(f, 1, SEEK_SET), 0);
    CHECK_INT(ftell(f), 1);
    CHECK_INT(fgetc(f), 'e');
    CHECK_INT(ftell(f), 2);
    fclose(f);
    CHECK_INT(file_bytes("behave", buf, 32), 22);
    CHECK_INT(buf[21], '!');

    /* Unbuffered binary, where small writes go straight to the kernel: the same. */
    f = fopen("behave", "ab+");
    CHECK_INT(setvbuf(f, NULL, _IONBF, 0), 0);
    rewind(f);
    CHECK_INT(fwrite("?", 1, 1, f), 1);
    CHECK_INT(ftell(f), 23);
    CHECK_INT(fseek(f, -3, SEEK_CUR), 0);
    CHECK_INT(fgetc(f), '\n');
    fclose(f);
    CHECK_INT(file_bytes("behave", buf, 32), 23);
    CHECK_INT(buf[22], '?');

    /* On an update stream, a read after a write and a seek sees the file, not the buffer. */
    put_file("behave", "abcdef\nghi\n", 11);
    f = fopen("behave", "r+");
    CHECK_INT(fputs("XY", f), 0);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_STR(fgets(buf, 32, f), "XYcdef\n");
    CHECK_INT(fseek(f, 0, SEEK_CUR), 0);
    CHECK_INT(fputs("Z", f), 0);
    CHECK_INT(fseek(f, -1, SEEK_END), 0);
    CHECK_INT(fgetc(f), '\n');
    fclose(f);
    CHECK_INT(file_bytes("behave", buf, 32), 11);
    CHECK_MEM(buf, "XYcdef\nZhi\n", 11);

    /* Without a seek: a write after input that met the end of the file goes on from there, and
       input after fflush reads on from where the output ended. */
    put_file("behave", "hello", 5);
    f = fopen("behave", "r+");
    while (fgetc(f) != EOF) {
    }
    CHECK_INT(fputs(" world", f), 0);
    CHECK_INT(ftell(f), 11);
    CHECK_INT(fflush(f), 0);
    CHECK_INT(fgetc(f), EOF);
    CHECK_INT(ferror(f), 0);
    CHECK_INT(fseek(f, 2, SEEK_SET), 0);
    CHECK_INT(fputs("LL", f), 0);
    CHECK_INT(fflush(f), 0);
    CHECK_STR(fgets(buf, 32, f), "o world");
    fclose(f);
    CHECK_INT(file_bytes("behave", buf, 32), 11);
    CHECK_MEM(buf, "heLLo world", 11);

    /* The same after lines read with fgets: the next fgets reads the file after the output, not
       the output again out of the buffer. */
    put_file("behave", "one\n", 4);
    f = fopen("behave", "r+");
    CHECK_STR(fgets(buf, 32, f), "one\n");
    CHECK(fgets(buf, 32, f) == NULL);
    CHECK_INT(fputs("two\n", f), 0);
    CHECK_INT(fflush(f), 0);
    CHECK(fgets(buf, 32, f) == NULL);
    CHECK_INT(ftell(f), 8);
    fclose(f);
    CHECK_INT(file_bytes("behave", buf, 32), 8);
    CHECK_MEM(buf, "one\ntwo\n", 8);

    /* Writing nothing leaves the stream as it was, also between reads. */
    put_file("behave", "0123", 4);
    f = fopen("behave", "r+");
    CHECK_INT(fgetc(f), '0');
    CHECK_INT(fwrite("x", 1, 0, f), 0);
    CHECK_INT(fwrite("x", 0, 1, f), 1);
    CHECK_INT(fputs("", f), 0);
    CHECK_INT(fgetc(f), '1');
    CHECK_INT(ftell(f), 2);
    fclose(f);
    f = fopen("behave", "a+");
    rewind(f);
    CHECK_INT(fputs("", f), 0);
    CHECK_INT(ftell(f), 0);
    CHECK_INT(fgetc(f), '0');
    fclose(f);
    CHECK_INT(file_size("behave"), 4);

    /* "a" on a file that does not exist creates it. */
    f = fopen("created", "a");
    CHECK(f != NULL);
    CHECK_INT(ftell(f), 0);
    fclose(f);
    CHECK_INT(file_size("created"), 0);
}

static void test_table(void) {
    static FILE *open[_IO_SLOTS];
    FILE *f;
    int i;
    for (i = 0; i < _IO_SLOTS; ++i) {
        open[i] = fopen("/dev/null", "r");
        if (!CHECK_INT_CASE("open", open[i] != NULL, 1)) return;
        CHECK_INT_CASE("slot in order", open[i]->slot, i);
    }
    errno = 7;
    CHECK(fopen("/dev/null", "r") == NULL);
    CHECK(tmpfile() == NULL);
    CHECK_INT(errno, 7);
    CHECK_INT(file_size("ZZZZZZZA.$$$"), -1);
    CHECK_INT(fclose(open[7]), 0);
    CHECK(_io_table[7] == NULL);
    f = fopen("/dev/null", "w");
    CHECK_INT(f->slot, 7);
    CHECK(_io_table[7] == f);
    open[7] = f;
    for (i = 0; i < _IO_SLOTS; ++i) CHECK_INT_CASE("close", fclose(open[i]), 0);
    for (i = 0; i < _IO_SLOTS; ++i) CHECK_INT_CASE("slot emptied", _io_table[i] == NULL, 1);
}

static void test_fclose(void) {
    FILE *f = fopen("closing", "w");
    int slot = f->slot;
    CHECK_INT(fputs("data", f), 0);
    _sys_close(f->fd); /* the flush and the close fail underneath */
    CHECK_INT(fclose(f), EOF);
    CHECK(_io_table[slot] == NULL);

    f = fopen("/dev/full", "w");
    CHECK_INT(fputs("data", f), 0);
    CHECK_INT(fclose(f), EOF);

    /* An old error indicator alone does not fail the close. */
    f = fopen("closing", "w");
    f->err = 1;
    CHECK_INT(fputs("data", f), 0);
    CHECK_INT(fclose(f), 0);
    CHECK_INT(file_size("closing"), 4);
}

static void test_tmpfile(void) {
    char buf[8];
    FILE *a, *b;
    put_file("ZZZZZZZA.$$$", "keep", 4); /* a file of that name is never touched */
    a = tmpfile();
    b = tmpfile();
    CHECK(a != NULL && b != NULL);
    CHECK_INT(a->is_temp & b->is_temp, 1);
    CHECK_INT(a->text_mode | b->text_mode, 0);
    CHECK_INT(file_bytes("ZZZZZZZA.$$$", buf, 8), 4);
    CHECK_INT(file_size("ZZZZZZZB.$$$"), 0);
    CHECK_INT(file_size("ZZZZZZZC.$$$"), 0);
    CHECK_INT(fputs("first", a), 0);
    CHECK_INT(fputs("2nd", b), 0);
    rewind(a);
    rewind(b);
    CHECK_INT(fread(buf, 1, 8, a), 5);
    CHECK_MEM(buf, "first", 5);
    CHECK_INT(fread(buf, 1, 8, b), 3);
    CHECK_MEM(buf, "2nd", 3);
    CHECK_INT(fclose(a), 0);
    CHECK_INT(file_size("ZZZZZZZB.$$$"), -1);
    CHECK_INT(file_size("ZZZZZZZC.$$$"), 3);
    CHECK_INT(fclose(b), 0);
    CHECK_INT(file_size("ZZZZZZZC.$$$"), -1);
    CHECK_INT(file_size("ZZZZZZZA.$$$"), 4);

    /* freopen closes the temporary stream, and so removes its file. */
    a = tmpfile();
    CHECK(freopen("reopened", "w", a) == a);
    CHECK_INT(a->is_temp, 0);
    CHECK_INT(file_size("ZZZZZZZB.$$$"), -1);
    fclose(a);
    remove("ZZZZZZZA.$$$");
}

/* The names of the temporary sequence, as the rule gives them: the 8th character counts up
   from A over the bytes a file name may hold (no NUL, control character or "/"), and a wrap
   carries into the 7th. */
static int name_byte(int c) {
    return c > 31 && c != 127 && c != '/';
}

static void nth_name(char *name, int n) {
    int low = 'A', high = 'Z';
    strcpy(name, "ZZZZZZZA.$$$");
    while (n--) {
        do low = (low + 1) & 0xff;
        while (!name_byte(low));
        if (low == ' ') do
                high = (high + 1) & 0xff;
            while (!name_byte(high));
    }
    name[6] = (char)high;
    name[7] = (char)low;
}

static int valid_name(const char *s) {
    for (; *s; ++s)
        if (!name_byte((unsigned char)*s)) return 0;
    return 1;
}

static void test_tmpnam(void) {
    char mine[L_tmpnam], want[L_tmpnam];
    static char seen[300][L_tmpnam];
    int i, j, repeated = 0, invalid = 0;
    char *p = tmpnam(NULL);
    CHECK(p == _io_tmp_name);
    CHECK_STR(p, "ZZZZZZZB.$$$");
    CHECK(tmpnam(NULL) == p);
    CHECK_STR(p, "ZZZZZZZC.$$$");
    CHECK(tmpnam(mine) == mine);
    CHECK_STR(mine, "ZZZZZZZD.$$$");
    CHECK_STR(p, "ZZZZZZZD.$$$");
    /* More than TMP_MAX names, each a valid file name of 12 characters, none twice. */
    for (i = 0; i < 300; ++i) {
        tmpnam(seen[i]);
        nth_name(want, i + 4);
        if (!CHECK_STR_CASE("tmpnam", seen[i], want)) break;
        invalid += !valid_name(seen[i]) || strlen(seen[i]) != 12;
        for (j = 0; j < i; ++j) repeated += strcmp(seen[i], seen[j]) == 0;
    }
    CHECK_INT(invalid, 0);
    CHECK_INT(repeated, 0);
}

/* As many temporary streams as the table has slots, each on its own file of the sequence,
   each file gone after its close. */
static void test_many_tmpfiles(void) {
    static FILE *open[_IO_SLOTS];
    char name[L_tmpnam];
    int i, missing = 0, left = 0;
    for (i = 0; i < _IO_SLOTS; ++i) {
        open[i] = tmpfile();
        if (!CHECK_INT_CASE("tmpfile", open[i] != NULL, 1)) break;
    }
    CHECK(tmpfile() == NULL); /* no slot left */
    for (i = 0; i < _IO_SLOTS; ++i) {
        nth_name(name, i);
        missing += file_size(name) != 0;
    }
    CHECK_INT(missing, 0);
    for (i = 0; i < _IO_SLOTS && open[i]; ++i) CHECK_INT_CASE("fclose", fclose(open[i]), 0);
    for (i = 0; i < _IO_SLOTS; ++i) {
        nth_name(name, i);
        left += file_size(name) != -1;
    }
    CHECK_INT(left, 0);
}

static void test_remove_rename(void) {
    put_file("old", "x", 1);
    CHECK_INT(rename("old", "new"), 0);
    CHECK_INT(file_size("new"), 1);
    CHECK_INT(rename("old", "new"), -1);
    CHECK_INT(remove("new"), 0);
    CHECK_INT(remove("new"), -1);
    CHECK_INT(file_size("new"), -1);
}

static void test_setvbuf(void) {
    static char area[BUFSIZ];
    char small[10];
    int i;
    static const int bad_modes[] = {0, 4, -1, 'F', _IONBF + 256};
    char *base;
    FILE *f = fopen("badmode", "w");
    /* A mode that is none of the three is refused, and nothing changes. */
    CHECK_INT(fputs("ab", f), 0);
    base = f->buf_base;
    for (i = 0; i < (int)(sizeof bad_modes / sizeof bad_modes[0]); ++i) {
        CHECK_INT_CASE("bad mode", setvbuf(f, small, bad_modes[i], sizeof small) != 0, 1);
        CHECK_INT_CASE("bad mode", setvbuf(f, NULL, bad_modes[i], 0) != 0, 1);
        CHECK_INT_CASE("bad mode", f->buf_mode, _IOFBF);
        CHECK_INT_CASE("bad mode", f->buf_base == base && f->buf_size == BUFSIZ, 1);
        CHECK_INT_CASE("bad mode", f->cur - f->buf_start, 2);
    }
    CHECK_INT(file_size("badmode"), 0);
    CHECK_INT(fclose(f), 0);
    CHECK_INT(file_size("badmode"), 2);
    f = fopen("sized", "w");
    CHECK_INT(setvbuf(f, NULL, _IOFBF, 1), -1);
    CHECK_INT(setvbuf(f, small, _IOFBF, 9), -1);
    CHECK_INT(setvbuf(f, NULL, _IOFBF, (size_t)-4), -1);
    CHECK_INT(f->buf_size, BUFSIZ);
    CHECK_INT(setvbuf(f, small, _IOFBF, 10), 0);
    CHECK_INT(f->buf_size, 2);
    CHECK(f->buf_start == small && f->user_buf == 1);
    CHECK_INT(setvbuf(f, NULL, _IOFBF, 100), 0);
    CHECK_INT(f->buf_size, 100);
    CHECK_INT(f->user_buf, 0);
    for (i = 0; i < 99; ++i) fputc('a' + i % 26, f);
    CHECK_INT(file_size("sized"), 0);
    CHECK_INT(ftell(f), 99);
    fputc('!', f);
    CHECK_INT(file_size("sized"), 100);
    CHECK_INT(ftell(f), 100);
    CHECK_INT(f->cur == f->buf_start, 1);
    fclose(f);

    /* The position is kept: an append stream stays at the end, a reading stream keeps the bytes
       it has not delivered yet, a writing stream writes out what it holds. */
    put_file("sized", "0123456789", 10);
    f = fopen("sized", "a");
    CHECK_INT(setvbuf(f, area, _IOFBF, sizeof area), 0);
    CHECK_INT(ftell(f), 10);
    CHECK_INT(fputs("ab", f), 0);
    fclose(f);
    CHECK_INT(file_size("sized"), 12);

    f = fopen("sized", "r");
    CHECK_INT(fgetc(f), '0');
    CHECK_INT(fgetc(f), '1');
    CHECK_INT(setvbuf(f, small, _IOFBF, 10), -1); /* 10 unread bytes would not fit */
    CHECK_INT(setvbuf(f, NULL, _IOFBF, 20), 0);
    CHECK_INT(ftell(f), 2);
    CHECK_INT(fgetc(f), '2');
    CHECK_INT(setvbuf(f, small, _IOLBF, 10), -1);
    setbuf(f, NULL);
    CHECK_INT(f->buf_mode, _IONBF);
    CHECK_INT(f->buf_size, 20); /* the buffer stays */
    CHECK_INT(fgetc(f), '3');
    fclose(f);

    f = fopen("sized", "w");
    CHECK_INT(fputs("xyz", f), 0);
    setbuf(f, area);
    CHECK_INT(f->buf_size, BUFSIZ - 8);
    CHECK_INT(file_size("sized"), 3);
    CHECK_INT(ftell(f), 3);
    CHECK_INT(fputs("w", f), 0);
    fclose(f);
    CHECK_INT(file_size("sized"), 4);

    /* Line buffering ends the direct path of a binary stream. */
    f = fopen("sized", "wb");
    CHECK_INT(f->quick_bin, 1);
    CHECK_INT(setvbuf(f, NULL, _IOLBF, 64), 0);
    CHECK_INT(f->quick_bin, 0);
    fclose(f);
}

/* stdout closed twice, then reopened on a file: line buffered, still a standard stream. */
static void test_freopen(void) {
    char buf[16];
    FILE *out = stdout, *f;
    CHECK_INT(fclose(stdout), 0);
    CHECK_INT(fclose(stdout), EOF);
    CHECK(freopen("redirected", "w", stdout) == out);
    CHECK_INT(stdout->buf_mode, _IOLBF);
    CHECK_INT(stdout->permanent, 1);
    CHECK_INT(stdout->is_open, 1);
    CHECK_INT(stdout->slot, 0);
    CHECK(_io_table[0] == NULL);
    CHECK_INT(puts("line"), '\n');
    CHECK_INT(file_bytes("redirected", buf, 16), 5); /* at the newline */
    CHECK_MEM(buf, "line\n", 5);
    CHECK(freopen("redirected", "q", stdout) == NULL); /* stays, closed */
    CHECK_INT(stdout->is_open, 0);
    CHECK(freopen("redirected", "a", stdout) == out);
    CHECK_INT(fputs("more\n", stdout), 0);
    CHECK_INT(file_size("redirected"), 10);

    /* A stream of the table keeps its slot; a failed reopen frees it. */
    f = fopen("/dev/null", "r");
    CHECK_INT(f->slot, 0);
    CHECK(freopen("redirected", "r", f) == f);
    CHECK_INT(f->slot, 0);
    CHECK(_io_table[0] == f);
    CHECK_STR(fgets(buf, 16, f), "line\n");
    CHECK(freopen("missing", "r", f) == NULL);
    CHECK(_io_table[0] == NULL);

    /* Output that the kernel refused when stdout was closed is not owed afterwards: it never
       reaches a file that takes descriptor 1 later. */
    CHECK(freopen("/dev/full", "w", stdout) == out);
    CHECK_INT(fputs("owed", stdout), 0);
    CHECK_INT(fclose(stdout), EOF);
    CHECK_INT(_sys_open("victim", O_CREATE_TRUNC, 0644), 1);
    CHECK_INT(fflush(NULL), 0);
    _sys_close(1);
    CHECK_INT(file_size("victim"), 0);
}

/* With room in the heap for a record but not for a buffer, an open fails, and leaves no
   descriptor, slot or temporary file behind. */
static void test_no_buffer(void) {
    void **big = NULL, **small = NULL, **p;
    int fd;
    while ((p = malloc(_IO_BUF_ALLOC)) != NULL) {
        *p = big;
        big = p;
    }
    while ((p = malloc(sizeof(FILE))) != NULL) {
        *p = small;
        small = p;
    }
    p = small;
    small = *p;
    free(p);
    fd = _sys_open("/dev/null", 0, 0);
    _sys_close(fd);
    errno = 5;
    CHECK(fopen("/dev/null", "r") == NULL);
    CHECK(tmpfile() == NULL);
    CHECK_INT(errno, 5);
    CHECK_INT(file_size("ZZZZZZZA.$$$"), -1);
    CHECK_INT(_sys_open("/dev/null", 0, 0), fd); /* the descriptors were closed again */
    _sys_close(fd);
    CHECK(_io_table[0] == NULL);
    while (small) {
        p = small;
        small = *p;
        free(p);
    }
    while (big) {
        p = big;
        big = *p;
        free(p);
    }
    CHECK(fclose(fopen("/dev/null", "r")) == 0);
}

int main(void) {
    test_modes();
    test_mode_behaviour();
    test_table();
    test_fclose();
    test_tmpfile();
    test_tmpnam();
    test_many_tmpfiles();
    test_remove_rename();
    test_setvbuf();
    test_no_buffer();
    test_freopen();
    return check_done();
}
