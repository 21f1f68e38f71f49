/* The scanf family's look-ahead: the character that ends a field or fails to match is given
   back by stepping over it in the buffer, so that it is the next character read, ftell gives
   its position, and the program keeps its own character of push-back. Where the buffer cannot
   show that character as the byte just delivered (it came from the program's push-back, or
   was the first and only character read and ended a load), it goes back through ungetc. */
#include <stdio.h>
#include <string.h>
#include "check.h"
#include "files.h"

/* After a scan that stopped at offset `at`: the position, the program's push-back, and the
   stopping character as the next one read. */
static void stopped_at(const char *what, FILE *f, long at, int next) {
    CHECK_INT_CASE(what, ftell(f), at);
    CHECK_INT_CASE(what, ungetc('#', f), '#');
    CHECK_INT_CASE(what, getc(f), '#');
    CHECK_INT_CASE(what, getc(f), next);
}

static void test_fields(void) {
    static const struct {
        const char *bytes, *mode, *format;
        int value, count;
        long at;
        int next;
    } cases[] = {
        {"12 34", "r", "%d", 12, 1, 2, ' '},
        {"12 34", "rb", "%d", 12, 1, 2, ' '},
        {"abc", "r", "%d", -1, 0, 0, 'a'},    /* a matching failure */
        {"  x", "rb", "%d", -1, 0, 2, 'x'},   /* white space consumed first */
        {"7\r\nx", "r", "%d", 7, 1, 1, '\n'}, /* a CR LF pair goes back whole */
        {"7\r\nx", "rb", "%d", 7, 1, 1, '\r'},
        {"5\rx", "r", "%d", 5, 1, 1, '\r'},
        {"ab,c", "r", "%[ab]", -1, 1, 2, ','},
        {"x:y", "r", "x%c", -1, 1, 3, EOF}, /* nothing to give back at the end */
    };
    unsigned i;
    char name[16];
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        int v = -1;
        char set[8];
        FILE *f;
        strcpy(name, cases[i].format);
        put_file("fields", cases[i].bytes, (long)strlen(cases[i].bytes));
        f = fopen("fields", cases[i].mode);
        if (cases[i].format[1] == '[') {
            CHECK_INT_CASE(name, fscanf(f, cases[i].format, set), cases[i].count);
        } else if (cases[i].format[0] == 'x') {
            CHECK_INT_CASE(name, fscanf(f, cases[i].format, set), cases[i].count);
            CHECK_INT_CASE(name, getc(f), 'y');
        } else {
            CHECK_INT_CASE(name, fscanf(f, cases[i].format, &v), cases[i].count);
            CHECK_INT_CASE(name, v, cases[i].value);
        }
        stopped_at(name, f, cases[i].at, cases[i].next);
        fclose(f);
    }
}

/* The program's own push-back is the first character the scan reads: it ends up where it was
   when the scan consumes nothing, and is read as input when it does. */
static void test_pushed_back(void) {
    int v = 0;
    FILE *f;
    put_file("pushed", "34 z", 4);
    f = fopen("pushed", "r");
    CHECK_INT(ungetc('1', f), '1');
    CHECK_INT(fscanf(f, "%d", &v), 1);
    CHECK_INT(v, 134);
    stopped_at("after 134", f, 2, ' ');
    CHECK_INT(getc(f), 'z');
    fclose(f);

    f = fopen("pushed", "r");
    CHECK_INT(getc(f), '3');
    CHECK_INT(ungetc('a', f), 'a');
    CHECK_INT(fscanf(f, "%d", &v), 0);
    CHECK_INT(ungetc('b', f), EOF); /* the program's 'a' is back in its slot */
    CHECK_INT(getc(f), 'a');
    CHECK_INT(getc(f), '4');
    fclose(f);
}

/* Load boundaries, with the default buffer and with a buffer of 2 bytes, and an unbuffered
   stream (it reads through its buffer too). */
static char big[BUFSIZ + 16];

static void test_boundaries(void) {
    static const int sizes[] = {0, 10, -1}; /* default, a caller's 10 (2 bytes), unbuffered */
    char area[10];
    unsigned s;
    long at;
    int v;
    FILE *f;
    for (s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        long sum = 0, want = 0, n = 0;
        put_file("numbers", "1 22 333 4444 55555 6 77\n", 25);
        f = fopen("numbers", "r");
        if (sizes[s] > 0) setvbuf(f, area, _IOFBF, (size_t)sizes[s]);
        if (sizes[s] < 0) setvbuf(f, NULL, _IONBF, 0);
        while (fscanf(f, "%d", &v) == 1) {
            sum += v;
            ++n;
            at = ftell(f);
            if (!CHECK_INT_CASE("ftell",
                                at == 1 || at == 4 || at == 8 || at == 13 || at == 19 || at == 21 ||
                                    at == 24,
                                1))
                break;
            CHECK_INT_CASE("ungetc", ungetc('9', f), '9');
            CHECK_INT_CASE("getc", getc(f), '9');
        }
        want = 1 + 22 + 333 + 4444 + 55555 + 6 + 77;
        CHECK_INT_CASE("numbers", n, 7);
        CHECK_INT_CASE("sum", sum, want);
        fclose(f);
    }

    /* A field that ends at the last byte of the first load, and one whose stopping character
       is the first byte of the next. */
    memset(big, ' ', sizeof big);
    memcpy(big + BUFSIZ - 3, "12", 2);
    memcpy(big + BUFSIZ - 1, "x34", 3);
    put_file("big", big, (long)sizeof big);
    f = fopen("big", "rb");
    CHECK_INT(fscanf(f, "%d", &v), 1);
    CHECK_INT(v, 12);
    stopped_at("last byte of a load", f, BUFSIZ - 1, 'x');
    CHECK_INT(fscanf(f, "%d", &v), 1);
    CHECK_INT(v, 34);
    stopped_at("first byte of a load", f, BUFSIZ + 2, ' ');
    fclose(f);

    /* The first and only character read is the last of a load: it goes back through ungetc, so
       it still comes next, but it takes the push-back and ftell counts past it. */
    f = fopen("big", "rb");
    CHECK_INT(fread(big, 1, BUFSIZ - 1, f), BUFSIZ - 1);
    CHECK_INT(fscanf(f, "%d", &v), 0);
    CHECK_INT(ftell(f), BUFSIZ);
    CHECK_INT(ungetc('#', f), EOF);
    CHECK_INT(getc(f), 'x');
    CHECK_INT(getc(f), '3');
    fclose(f);
}

int main(void) {
    test_fields();
    test_pushed_back();
    test_boundaries();
    return check_done();
}
