/* Reading: fread in text and binary mode, fgetc, ungetc and fgets, on small files the test
   makes with the system-call stubs. */
#include <stdio.h>
#include <string.h>
#include <velt/runtime.h>
#include <velt/strings.h>
#include "check.h"
#include "files.h"

static FILE *open_with(const char *name, const char *mode, const char *bytes, long n) {
    FILE *f;
    put_file(name, bytes, n);
    f = fopen(name, mode);
    CHECK(f != NULL);
    return f;
}

/* What a text stream must deliver: each CR LF as one newline, every other byte unchanged. */
static long translate(const char *in, long n, char *out) {
    long i, k = 0;
    for (i = 0; i < n; ++i) {
        if (in[i] == '\r' && i + 1 < n && in[i + 1] == '\n') ++i;
        out[k++] = in[i];
    }
    return k;
}

static const char sample[] = "ab\r\ncd\n";

static void test_sample(void) {
    char line[10], buf[20];
    int i;
    static const int bytes[] = {'a', 'b', '\n', 'c', 'd', '\n', EOF};
    FILE *f = open_with("sample", "r", sample, 7);
    CHECK_STR(fgets(line, 10, f), "ab\n");
    CHECK_INT(ftell(f), 4); /* the CR LF pair counts two bytes of the file */
    CHECK_STR(fgets(line, 10, f), "cd\n");
    CHECK(fgets(line, 10, f) == NULL);
    CHECK_INT(feof(f), 1);
    CHECK_INT(ferror(f), 0);
    CHECK_INT(fclose(f), 0);

    f = fopen("sample", "r");
    CHECK_INT(fread(buf, 1, 20, f), 6);
    CHECK_MEM(buf, "ab\ncd\n", 6);
    CHECK_INT(feof(f), 1);
    fclose(f);

    f = fopen("sample", "rb");
    CHECK_INT(fread(buf, 1, 20, f), 7);
    CHECK_MEM(buf, sample, 7);
    fclose(f);

    f = fopen("sample", "r");
    for (i = 0; i < 7; ++i) CHECK_INT_CASE("fgetc", fgetc(f), bytes[i]);
    CHECK_INT(getc(f), EOF);
    fclose(f);
}

/* Carriage returns at every place relative to the ends of the loads: the same bytes arrive
   whatever the buffer size and whatever the reader. */
static char content[300], want_text[300], got[400];
static long content_n, want_n;

static void make_content(void) {
    static const char piece[] = "\r\n\r\r\nx\ry\r\n\n\rz\r";
    long i;
    for (i = 0; i < 280; ++i)
        content[i] = piece[i % 14] == 'x' ? (char)('a' + i % 26) : piece[i % 14];
    content[280] = '\r';
    content_n = 281;
    want_n = translate(content, content_n, want_text);
}

enum reader { by_fread, by_fgetc, by_fgets };

static long read_all(FILE *f, enum reader how, int chunk) {
    long n = 0;
    int c;
    size_t k;
    for (;;) {
        if (how == by_fgetc) {
            if ((c = fgetc(f)) == EOF) break;
            got[n++] = (char)c;
        } else if (how == by_fread) {
            k = fread(got + n, 1, (size_t)chunk, f);
            n += (long)k;
            if (k < (size_t)chunk) break;
        } else {
            char line[100];
            if (!fgets(line, chunk, f)) break;
            k = strlen(line);
            if ((int)k > chunk - 1) check_where(__FILE__, __LINE__, "fgets overran\n");
            memcpy(got + n, line, k);
            n += (long)k;
        }
        if (n > 330) break;
    }
    return n;
}

static void test_boundaries(void) {
    static const size_t sizes[] = {2, 3, 4, 5, 8, 13, BUFSIZ};
    static const struct {
        enum reader how;
        int chunk;
    } readers[] = {{by_fread, 1}, {by_fread, 2}, {by_fread, 5}, {by_fread, 64}, {by_fread, 4096},
                   {by_fgetc, 0}, {by_fgets, 2}, {by_fgets, 3}, {by_fgets, 4},  {by_fgets, 80}};
    unsigned s, r, text;
    make_content();
    put_file("boundaries", content, content_n);
    for (text = 0; text < 2; ++text) {
        for (s = 0; s < sizeof sizes / sizeof *sizes; ++s) {
            for (r = 0; r < sizeof readers / sizeof *readers; ++r) {
                FILE *f = fopen("boundaries", text ? "r" : "rb");
                long n;
                CHECK_INT_CASE("setvbuf", setvbuf(f, NULL, _IOFBF, sizes[s]), 0);
                n = read_all(f, readers[r].how, readers[r].chunk);
                if (!check_mem_at(__FILE__, __LINE__, text ? "text" : "binary", got, n,
                                  text ? want_text : content, text ? want_n : content_n)) {
                    check_out("  buffer size ");
                    check_out_num((long)sizes[s]);
                    check_out(", reader ");
                    check_out_num(readers[r].how);
                    check_out(" chunk ");
                    check_out_num(readers[r].chunk);
                    check_out("\n");
                }
                CHECK_INT_CASE("position at the end", ftell(f), content_n);
                fclose(f);
            }
        }
    }
}

/* Carriage returns far apart, at every place in the blocks and the 128-byte rounds of the scan
   that finds them: runs between them of every length up to a few hundred bytes, pairs and lone
   ones, read whole loads at a time (the loads go straight into the caller's memory, at an odd
   address too) and in pieces through the buffer. The same bytes written back in long runs go
   through the buffer's copies at many offsets. Each with the 16-byte code and the word code. */
static char runs[4 * BUFSIZ], runs_text[4 * BUFSIZ], runs_got[4 * BUFSIZ + 1];

static void test_long_runs(void) {
    static const size_t chunks[] = {7, 200, BUFSIZ, 3 * BUFSIZ + 5};
    static const char *const codes[] = {"16-byte code", "word code"};
    long i, at = 0, gap = 0, n = (long)sizeof runs, want, got;
    unsigned c, code;
    size_t k;
    FILE *f;
    for (i = 0; i < n; ++i) runs[i] = (char)(i % 61 == 60 ? '\n' : 'a' + i % 26);
    /* gaps of 0 to 300 bytes, a lone CR after every third one */
    while ((at += gap) < n - 1) {
        runs[at] = '\r';
        if (gap % 3) runs[at + 1] = '\n';
        gap = (gap * 7 + 13) % 301;
    }
    want = translate(runs, n, runs_text);
    put_file("runs", runs, n);
    for (code = 0; code < 2; ++code) {
        _str_simd = (int)code + 1;
        for (c = 0; c < sizeof chunks / sizeof *chunks; ++c) {
            f = fopen("runs", "r");
            got = 0;
            do got += (long)(k = fread(runs_got + 1 + got, 1, chunks[c], f));
            while (k == chunks[c]);
            if (!check_mem_at(__FILE__, __LINE__, "text", runs_got + 1, got, runs_text, want)) {
                check_out("  chunk ");
                check_out_num((long)chunks[c]);
                check_out(", ");
                check_out(codes[code]);
                check_out("\n");
            }
            fclose(f);
        }
        f = fopen("runs.out", "w");
        for (i = 0, at = 0; at < n; at += gap, ++i) {
            gap = i % 2 ? 5 + i : 3 * BUFSIZ / 2 + i;
            if (gap > n - at) gap = n - at;
            CHECK_INT_CASE(codes[code], fwrite(runs + at, 1, (size_t)gap, f), gap);
        }
        CHECK_INT(fclose(f), 0);
        CHECK_INT_CASE(codes[code], file_bytes("runs.out", runs_got, n + 1), n);
        if (!CHECK_MEM(runs_got, runs, n)) check_out(codes[code]);
    }
    _str_simd = 1;
}

static void test_lone_cr(void) {
    static const struct {
        const char *bytes;
        long n;
    } files[] = {{"x\r", 2}, {"\r", 1}, {"a\rb", 3}, {"\r\r", 2}};
    unsigned i;
    for (i = 0; i < sizeof files / sizeof *files; ++i) {
        char buf[8], line[8];
        FILE *f = open_with("lone", "r", files[i].bytes, files[i].n);
        CHECK_INT_CASE("fread keeps the lone CR", fread(buf, 1, 8, f), files[i].n);
        CHECK_MEM(buf, files[i].bytes, files[i].n);
        fclose(f);
        f = fopen("lone", "r");
        CHECK_STR_CASE("fgets keeps the lone CR", fgets(line, 8, f), files[i].bytes);
        fclose(f);
        /* Reading the last byte, a CR, is not reading past the end. */
        f = fopen("lone", "r");
        CHECK_INT_CASE("fread of the whole file", fread(buf, 1, files[i].n, f), files[i].n);
        CHECK_INT_CASE("the end not met yet", feof(f), 0);
        CHECK_INT_CASE("then the end", fgetc(f), EOF);
        CHECK_INT_CASE("then the end", feof(f), 1);
        fclose(f);
    }
}

static void test_lines(void) {
    char line[8];
    FILE *f = open_with("lines", "r", "abcdefgh\nij", 11);
    CHECK(fgets(line, 0, f) == NULL);
    CHECK(fgets(line, -1, f) == NULL);
    memcpy(line, "zzz", 4);
    CHECK_STR(fgets(line, 1, f), ""); /* consumes nothing */
    CHECK_STR(fgets(line, 4, f), "abc");
    CHECK_INT(ftell(f), 3);
    CHECK_STR(fgets(line, 4, f), "def");
    CHECK_STR(fgets(line, 4, f), "gh\n");
    CHECK_STR(fgets(line, 4, f), "ij");
    CHECK_INT(feof(f), 0);
    CHECK(fgets(line, 4, f) == NULL);
    CHECK_INT(feof(f), 1);
    fclose(f);

    f = open_with("lines", "r", "q", 1);
    CHECK_STR(fgets(line, 8, f), "q");
    CHECK(fgets(line, 8, f) == NULL);
    fclose(f);
}

static void test_ungetc(void) {
    char buf[8];
    FILE *f = open_with("unget", "r", "xy\r\n\nz", 6);
    CHECK_INT(ungetc('q', f), 'q');
    CHECK_INT(ungetc('r', f), EOF); /* one character only */
    CHECK_INT(ftell(f), 0);
    CHECK_INT(fgetc(f), 'q');
    CHECK_INT(fgetc(f), 'x');
    CHECK_INT(ungetc(EOF, f), EOF);
    CHECK_INT(ungetc(0x141, f), 0x41); /* reduced to a byte */
    CHECK_INT(fread(buf, 1, 3, f), 3);
    CHECK_MEM(buf, "Ay\n", 3);
    CHECK_INT(ungetc('\n', f), '\n'); /* after the CR LF pair */
    CHECK_INT(fgetc(f), '\n');
    CHECK_INT(fgetc(f), '\n');
    CHECK_INT(ungetc('w', f), 'w');
    CHECK_STR(fgets(buf, 8, f), "wz");
    CHECK_INT(ungetc('v', f), 'v');
    CHECK_INT(fseek(f, 0, SEEK_CUR), 0); /* drops the pushed-back character */
    CHECK_INT(fgetc(f), EOF);
    fclose(f);

    /* A pushed-back newline ends the line that fgets reads. */
    f = open_with("unget", "r", "next\n", 5);
    CHECK_INT(ungetc('\n', f), '\n');
    CHECK_STR(fgets(buf, 8, f), "\n");
    CHECK_STR(fgets(buf, 8, f), "next\n");
    fclose(f);

    /* A pushed-back carriage return stays one, before a line feed too, whatever reads it. */
    f = open_with("unget", "r", "\nz\r\n", 4);
    CHECK_INT(ungetc('\r', f), '\r');
    CHECK_STR(fgets(buf, 8, f), "\r\n");
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(ungetc('\r', f), '\r');
    CHECK_STR(fgets(buf, 2, f), "\r"); /* s full */
    CHECK_INT(ftell(f), 0);
    CHECK_INT(fgetc(f), '\n');
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(ungetc('\r', f), '\r');
    CHECK_INT(fgetc(f), '\r');
    CHECK_INT(fgetc(f), '\n');
    CHECK_STR(fgets(buf, 8, f), "z\n"); /* the file's own pair is one newline */
    fclose(f);

    /* Pushed back right after a writing stream was repositioned: still the next byte read. */
    f = fopen("unget", "w+");
    CHECK_INT(fputs("abc", f), 0);
    CHECK_INT(fseek(f, 1, SEEK_SET), 0);
    CHECK_INT(ungetc('x', f), 'x');
    CHECK_INT(fgetc(f), 'x');
    CHECK_INT(fgetc(f), 'b');
    fclose(f);

    /* A caller's buffer has no byte before its data area: the character still comes first and
       nothing outside the buffer changes. */
    {
        char area[2 + 10 + 2];
        FILE *g = open_with("unget", "rb", "ab", 2);
        memset(area, '#', sizeof area);
        CHECK_INT(setvbuf(g, area + 2, _IOFBF, 10), 0);
        CHECK_INT(fread(buf, 1, 5, g), 2); /* meets the end: cur stands at buf_start */
        CHECK_INT(ungetc('c', g), 'c');
        CHECK_INT(fgetc(g), 'c');
        CHECK_INT(fgetc(g), EOF);
        CHECK_INT(area[0] == '#' && area[1] == '#' && area[12] == '#' && area[13] == '#', 1);
        fclose(g);
    }
}

static void test_items(void) {
    char buf[16];
    FILE *f = open_with("items", "rb", "0123456789", 10);
    CHECK_INT(fread(buf, 3, 4, f), 3); /* the partial fourth item is consumed, not counted */
    CHECK_INT(ftell(f), 10);
    CHECK_INT(feof(f), 1);
    CHECK_INT(fread(buf, 0, 5, f), 0);
    CHECK_INT(fread(buf, 5, 0, f), 0);
    /* Reading past the end again leaves the position at the end. */
    CHECK_INT(fread(buf, 1, 16, f), 0);
    CHECK_INT(ftell(f), 10);
    fclose(f);

    f = fopen("items", "rb");
    CHECK_INT(fread(buf, 4, 1, f), 1);
    CHECK_INT(fread(buf, 7, 1, f), 0);
    CHECK_INT(ftell(f), 10);
    fclose(f);
}

/* A binary stream whose buffer fgets loaded: a large fread takes the buffered bytes first,
   and only then reads the rest straight into the caller's memory. */
static void test_lines_then_direct(void) {
    static char data[3 * BUFSIZ], back[3 * BUFSIZ];
    char line[4];
    long i;
    FILE *f;
    for (i = 0; i < (long)sizeof data; ++i) data[i] = (char)('a' + i % 26);
    f = open_with("direct", "rb", data, sizeof data);
    CHECK_STR(fgets(line, 4, f), "abc");
    CHECK_INT(fread(back, 1, sizeof back, f), sizeof data - 3);
    CHECK_INT(memcmp(back, data + 3, sizeof data - 3), 0);
    CHECK_INT(ftell(f), sizeof data);
    fclose(f);
}

/* At the end of the file, before any character: a null pointer, and the array as it was. A
   read of nothing changes nothing, in text mode too. A pushed-back character is input to come,
   so ungetc clears the end-of-file indicator. */
static void test_at_the_end(void) {
    static const struct {
        const char *bytes;
        long n;
        const char *line[2]; /* what the first fgets returns in text and binary mode */
    } files[] = {{"", 0, {NULL, NULL}},
                 {"ab", 2, {"ab", "ab"}},
                 {"ab\n", 3, {"ab\n", "ab\n"}},
                 {"a\r\n", 3, {"a\n", "a\r\n"}}};
    static const char *const modes[] = {"r", "rb"};
    char line[8], buf[4];
    unsigned i, j;
    FILE *f;
    for (i = 0; i < sizeof files / sizeof files[0]; ++i) {
        for (j = 0; j < 2; ++j) {
            const char *m = modes[j];
            f = open_with("end", m, files[i].bytes, files[i].n);
            if (files[i].line[j]) CHECK_STR_CASE(m, fgets(line, sizeof line, f), files[i].line[j]);
            strcpy(line, "zzzzzz");
            CHECK_INT_CASE(m, fgets(line, sizeof line, f) == NULL, 1);
            CHECK_STR_CASE(m, line, "zzzzzz");
            CHECK_INT_CASE(m, feof(f), 1);
            clearerr(f);
            memcpy(buf, "wxyz", 4);
            CHECK_INT_CASE(m, fread(buf, 1, 0, f), 0);
            CHECK_INT_CASE(m, fread(buf, 0, 4, f), 0);
            CHECK_INT_CASE(m, fread(buf, 0, 1, f), 1); /* one item of no bytes */
            CHECK_INT_CASE(m, feof(f) | ferror(f), 0);
            CHECK_MEM(buf, "wxyz", 4);
            CHECK_INT_CASE(m, getc(f), EOF);
            CHECK_INT_CASE(m, feof(f), 1);
            CHECK_INT_CASE(m, ungetc('q', f), 'q');
            CHECK_INT_CASE(m, feof(f), 0);
            CHECK_INT_CASE(m, getc(f), 'q');
            CHECK_INT_CASE(m, getc(f), EOF);
            CHECK_INT_CASE(m, feof(f), 1);
            fclose(f);
        }
    }
    /* Peeking at the last character does not make the stream look finished. */
    f = open_with("end", "r", "xy", 2);
    CHECK_INT(getc(f), 'x');
    CHECK_INT(ungetc(getc(f), f), 'y');
    CHECK_INT(feof(f), 0);
    CHECK_INT(getc(f), 'y');
    CHECK_INT(feof(f), 0);
    fclose(f);
    /* An empty file read with fread of nothing first: nothing is set. */
    f = open_with("end", "r", "", 0);
    CHECK_INT(fread(buf, 1, 0, f), 0);
    CHECK_INT(feof(f), 0);
    fclose(f);
}

/* A failed read ends the data like the end of a file, but sets the error indicator. */
static void test_read_error(void) {
    char buf[4];
    FILE *f = fopen(".", "r");
    CHECK(f != NULL);
    CHECK_INT(fgetc(f), EOF);
    CHECK_INT(ferror(f), 1);
    clearerr(f);
    CHECK_INT(fread(buf, 1, 4, f), 0);
    CHECK_INT(ferror(f), 1);
    fclose(f);
    f = fopen(".", "rb");
    CHECK_INT(fread(buf, 1, 4, f), 0);
    CHECK_INT(ferror(f), 1);
    CHECK_INT(feof(f), 0);
    fclose(f);
}

int main(void) {
    test_sample();
    test_boundaries();
    test_long_runs();
    test_lone_cr();
    test_lines();
    test_ungetc();
    test_items();
    test_lines_then_direct();
    test_read_error();
    test_at_the_end();
    return check_done();
}
