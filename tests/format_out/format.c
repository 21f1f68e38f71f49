/* The engine and the directive rules on both sinks: every flag, width, precision, length,
   prefix, sign and fill rule, the engine's own short directives, the counts of %n, and the
   fields that are larger than any work area. */
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include "sinks.h"

static const struct {
    const char *format;
    int value;
    const char *want;
} ints[] = {
    /* the engine's %d */
    {"%d", 0, "0"},
    {"%d", 7, "7"},
    {"%d", -1, "-1"},
    {"%d", 1234567890, "1234567890"},
    {"%d", INT_MAX, "2147483647"},
    {"%d", INT_MIN, "-2147483648"},
    {"<%d>", 99, "<99>"},
    {"%c", 'A', "A"},
    {"%c", 0x141, "A"}, /* the low byte of the int */
    {"%c", '\n', "\n"},
    {"%%", 0, "%"},
    /* the bases and the letters of the digits */
    {"%i", -42, "-42"},
    {"%u", -1, "4294967295"},
    {"%u", INT_MIN, "2147483648"},
    {"%o", 8, "10"},
    {"%o", -1, "37777777777"},
    {"%x", 255, "ff"},
    {"%X", 255, "FF"},
    {"%x", -1, "ffffffff"},
    {"%X", 0x7abcdef0, "7ABCDEF0"},
    {"%ld", -5, "-5"},
    {"%lu", -1, "4294967295"},
    {"%lx", 255, "ff"},
    {"%Ld", 12, "12"},
    /* precision: zero digits, and zero with precision 0 */
    {"%i", 0, "0"},
    {"%.1d", 0, "0"},
    {"%.0d", 0, ""},
    {"%.d", 0, ""},
    {"%.0u", 0, ""},
    {"%.0x", 0, ""},
    {"%.0d", 5, "5"},
    {"%.3d", 7, "007"},
    {"%.3d", -7, "-007"},
    {"%.3x", 255, "0ff"},
    {"%.2d", 12345, "12345"},
    /* the prefix: 0x for both letters, none for o and p */
    {"%#x", 255, "0xff"},
    {"%#X", 255, "0xFF"},
    {"%#x", 0, "0x0"},
    {"%#.0x", 0, "0x"},
    {"%#o", 8, "10"},
    {"%#o", 0, "0"},
    {"%#u", 5, "5"},
    {"%#d", 5, "5"},
    /* p: at least eight upper-case digits, no prefix, whatever the precision */
    {"%p", 0, "00000000"},
    {"%p", 255, "000000FF"},
    {"%p", 0x1234abcd, "1234ABCD"},
    {"%#p", 255, "000000FF"},
    {"%.2p", 255, "000000FF"},
    {"%.0p", 0, "00000000"},
    {"%10p", 255, "  000000FF"},
    {"%-10p|", 255, "000000FF  |"},
    /* the sign, on the unsigned conversions too; "+" wins over the space */
    {"%+d", 5, "+5"},
    {"%+d", -5, "-5"},
    {"%+d", 0, "+0"},
    {"% d", 5, " 5"},
    {"% d", -5, "-5"},
    {"%+ d", 5, "+5"},
    {"% +d", 5, "+5"},
    {"%+u", 5, "+5"},
    {"% u", 5, " 5"},
    {"%+x", 255, "+ff"},
    {"%+o", 8, "+10"},
    {"%+p", 255, "+000000FF"},
    {"%+#x", 255, "0x+ff"},
    {"%+.0d", 0, "+"},
    /* width and fill */
    {"%5d", -42, "  -42"},
    {"%-5d|", -42, "-42  |"},
    {"%05d", -42, "-0042"},
    {"%05d", 42, "00042"},
    {"%-05d|", -42, "-42  |"},
    {"%0-5d|", -42, "-42  |"},
    {"%+05d", 42, "+0042"},
    {"% 05d", 42, " 0042"},
    {"%2d", 12345, "12345"},
    {"%5.3d", -7, " -007"},
    {"%08.3d", 7, "00000007"},
    {"%-8.3d|", 7, "007     |"},
    {"%00005d", 3, "00003"},
    {"%010u", -1, "4294967295"},
    {"%12u", -1, "  4294967295"},
    /* a prefix makes the field two characters wider */
    {"%#08x", 255, "0x000000ff"},
    {"%#8x", 255, "      0xff"},
    {"%#-8x|", 255, "0xff      |"},
    {"%#8.4x", 255, "    0x00ff"},
    {"%#08X", 255, "0x000000FF"},
    /* h: 16 bits, sign-extended for d and i, zero-extended for u, o, x and X */
    {"%hd", 65535, "-1"},
    {"%hi", 32768, "-32768"},
    {"%hd", 0x18000, "-32768"},
    {"%hd", 0x17fff, "32767"},
    {"%hu", 65537, "1"},
    {"%hu", -1, "65535"},
    {"%ho", 0x10008, "10"},
    {"%hx", 0x12345678, "5678"},
    {"%hX", -1, "FFFF"},
    {"%5hd|", 65535, "   -1|"},
    {"%hp", 0x12345678, "12345678"},
    /* c and % take no flags, width or precision */
    {"%5c", 'x', "x"},
    {"%-5.3c|", 'x', "x|"},
    {"%05c", 'x', "x"},
    {"%5%", 0, "%"},
    {"%-5%|", 0, "%|"},
    /* letters that are no conversion produce nothing */
    {"%y", 0, ""},
    {"a%5yb", 0, "ab"},
    {"%hh", 0, ""},
    /* a format that ends inside a directive stops there */
    {"abc%", 0, "abc"},
    {"ab%-5", 0, "ab"},
    {"ab%.", 0, "ab"},
    {"ab%l", 0, "ab"},
    {"ab%#0 +", 0, "ab"},
    /* literal text, newlines and bytes above 127 pass unchanged */
    {"", 0, ""},
    {"plain text", 0, "plain text"},
    {"a\nb\n\nc", 0, "a\nb\n\nc"},
    {"\xe9\x80\xff", 0, "\xe9\x80\xff"},
    {"\n%d\n", 3, "\n3\n"},
};

static const struct {
    const char *format;
    const char *value;
    const char *want;
} strings[] = {
    {"%s", "abc", "abc"},
    {"%s", "", ""},
    {"%s", 0, "(null)"},
    {"[%s]", "a\nb", "[a\nb]"},
    {"%s", "\xe9t\xe9", "\xe9t\xe9"},
    {"%5s", "ab", "   ab"},
    {"%-5s|", "ab", "ab   |"},
    {"%05s", "ab", "   ab"},
    {"%1s", "abc", "abc"},
    {"%.1s", "ab", "a"},
    {"%.2s", "abc", "ab"},
    {"%.10s", "abc", "abc"},
    {"%.0s", "abc", ""},
    {"%5.0s|", "abc", "     |"},
    {"%-5.2s|", "abc", "ab   |"},
    {"%5.1s", "abc", "    a"},
    {"%s", 0, "(null)"},
    {"%.2s", 0, "(n"},
    {"%8s", 0, "  (null)"},
    {"%-8.3s|", 0, "(nu     |"},
    {"%+ #s", "x", "x"},
    {"%ls", "abc", "abc"},
};

static void test_tables(void) {
    size_t i;
    for (i = 0; i < sizeof ints / sizeof ints[0]; ++i)
        check_format(ints[i].want, -1, ints[i].format, ints[i].value);
    for (i = 0; i < sizeof strings / sizeof strings[0]; ++i)
        check_format(strings[i].want, -1, strings[i].format, strings[i].value);
}

/* Directives that take more than one argument, or none. */
static void test_arguments(void) {
    static const char three[3] = {'x', 'y', 'z'}; /* no NUL: %.3s reads no further */
    check_format("42    |", -1, "%*d|", -6, 42);
    check_format("    42", -1, "%*d", 6, 42);
    check_format("42    |", -1, "%-*d|", 6, 42);
    check_format("00042", -1, "%0*d", 5, 42);
    check_format("42    |", -1, "%0*d|", -6, 42); /* a negative width also clears the zero flag */
    check_format("             42", -1, "%*5d", 1, 42); /* digits continue the "*" width */
    check_format("007", -1, "%.*d", 3, 7);
    check_format("0", -1, "%.*d", -1, 0); /* a negative precision counts as none */
    check_format("", -1, "%.*d", 0, 0);
    check_format("   ab", -1, "%*.*s", 5, 2, "abc");
    check_format("ab   |", -1, "%*.*s|", -5, 2, "abc");
    check_format("xyz", -1, "%.3s", three);
    check_format("[5]", -1, "[%y%d]", 5);  /* no argument consumed */
    check_format("[5]", -1, "[%5y%d]", 5);
    check_format("a b 0", -1, "%c %s %d", 'a', "b", 0);
    check_format("1 2 3 4 5", -1, "%d %i %u %x %o", 1, 2, 3, 4, 5);
    check_format("-1 ffffffff 4294967295", -1, "%d %x %u", -1, -1, -1);
    check_format("\0", 1, "%c", 0);
    check_format("a\0b", 3, "a%cb", 0x100);
}

/* %n stores the count so far, on the engine's path and the directive's; h stores a short and
   leaves its neighbours alone. */
static void test_counts(void) {
    int i;
    for (i = 0; i < 3; ++i) {
        int a = -1, b = -1, c = -1, n;
        short pair[3];
        char buf[64];
        FILE *f = i ? &sink_streams[i - 1] : 0;
        pair[0] = pair[1] = pair[2] = 0x5555;
        if (f)
            n = fprintf(f, "ab%nc%5d%ln%%%hn", &a, 1, &b, &pair[1]);
        else
            n = sprintf(buf, "ab%nc%5d%ln%%%hn", &a, 1, &b, &pair[1]);
        CHECK_INT(n, 9);
        CHECK_INT(a, 2);
        CHECK_INT(b, 8);
        CHECK_INT(pair[1], 9);
        CHECK_INT(pair[0], 0x5555);
        CHECK_INT(pair[2], 0x5555);
        if (f)
            n = fprintf(f, "%n", &c);
        else
            n = sprintf(buf, "%n", &c);
        CHECK_INT(n, 0);
        CHECK_INT(c, 0);
        if (f)
            n = fprintf(f, "%s\n%-3n|", "xy", &c);
        else
            n = sprintf(buf, "%s\n%-3n|", "xy", &c);
        CHECK_INT(n, 4);
        CHECK_INT(c, 3);
        if (f) sink_read_back(i - 1);
    }
}

/* Fields larger than any work area: nothing is cut and nothing is written past the text. */
static void test_large(void) {
    static char want[SINK_MAX];
    static char long_text[5001];
    memset(long_text, 'q', 5000);
    check_format(repeat(want, '0', 99, "7"), -1, "%.100d", 7);
    check_format(repeat(want, '0', 1000, ""), -1, "%.1000x", 0);
    check_format(repeat(want, ' ', 399, "1"), -1, "%400d", 1);
    want[0] = '-';
    repeat(want + 1, '0', 398, "1");
    check_format(want, -1, "%0400d", -1);
    strcpy(want, "0x");
    repeat(want + 2, '0', 398, "ff");
    check_format(want, -1, "%#0400x", 255);
    strcpy(want, "1");
    repeat(want + 1, ' ', 399, "|");
    check_format(want, -1, "%-400d|", 1);
    strcpy(want, "ab");
    repeat(want + 2, ' ', 398, "|");
    check_format(want, -1, "%-400s|", "ab");
    check_format(repeat(want, ' ', 398, "ab"), -1, "%400s", "ab");
    want[0] = 'x';
    repeat(want + 1, ' ', 3000, "0");
    check_format(want, -1, "%3001c%3001d", 'x', 0);
    check_format(long_text, -1, "%s", long_text);
    check_format(long_text, -1, "%.5000s", long_text);
    check_format(repeat(want, ' ', 3000, long_text), -1, "%8000s", long_text);
}

/* The fast path's store and fputc rules on a stream that was just repositioned while reading:
   the first character takes fputc, which turns the stream around, and the rest follows. */
static void test_repositioned(void) {
    FILE *f = &sink_streams[0];
    long got;
    fflush(f);
    f->buf_pos = sink_offsets[0] - BUFSIZ;
    f->writing = 0;
    f->cur = f->buf_end;
    f->repositioned = 1;
    CHECK_INT(fprintf(f, "ab%dcd%se\n", 12, "xy"), 10);
    CHECK_INT(f->repositioned, 0);
    CHECK_INT(f->writing, 1);
    got = sink_read_back(0);
    CHECK_MEM(sink_back, "ab12cdxye\n", got);
    CHECK_INT(got, 10);
}

/* The fields that the character fast path leaves in the record. */
static void test_record_fields(void) {
    FILE *f = &sink_streams[0];
    f->quick_text = 1;
    f->quick_bin = 1;
    CHECK_INT(fprintf(f, "%d", 12), 2);
    CHECK_INT(f->quick_text, 0);
    CHECK_INT(f->quick_bin, 0);
    CHECK_INT(f->put_char, '2');
    CHECK_INT(fprintf(f, "z\xe9"), 2);
    CHECK_INT(f->put_char, (char)0xe9); /* format characters are sign-extended */
    CHECK_INT(fprintf(f, "%c", 0x141), 1);
    CHECK_INT(f->put_char, 0x141); /* %c hands over its whole int */
    CHECK_INT(fprintf(f, "%-3d", 1), 3);
    CHECK_INT(f->put_char, ' ');
    f->quick_text = 1;
    CHECK_INT(vfprintf(f, "", 0), 0);
    CHECK_INT(f->quick_text, 0);
    sink_read_back(0);
}

/* A run of characters that meets the end of the buffer: each is stored while two bytes of room
   are left, and the one that finds fewer goes through fputc, which hands the buffer over. */
static void test_buffer_end(void) {
    static const char *const formats[] = {"67", "%d", "%.2d", "%2d", "%2s", "%.2x"};
    static const int values[] = {0, 67, 67, 67, 0, 0x67};
    FILE *f = &sink_streams[1];
    size_t i;
    for (i = 0; i < sizeof formats / sizeof formats[0]; ++i) {
        long got;
        CHECK_INT(fwrite("12345", 1, 5, f), 5); /* two bytes of room are left */
        if (i == 4)
            CHECK_INT_CASE(formats[i], fprintf(f, formats[i], "67"), 2);
        else
            CHECK_INT_CASE(formats[i], fprintf(f, formats[i], values[i]), 2);
        CHECK_INT_CASE(formats[i], f->cur - f->buf_start, 0);
        got = sink_read_back(1);
        check_mem_at(__FILE__, __LINE__, formats[i], sink_back, got, "1234567", 7);
    }
}

int main(void) {
    sinks_open();
    test_tables();
    test_arguments();
    test_counts();
    test_large();
    test_repositioned();
    test_record_fields();
    test_buffer_end();
    return check_done();
}
