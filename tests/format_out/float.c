/* The text of floating values, on both sinks: the three notations, precision 0, rounding
   carries, g's removal of zeros, the range edges, infinities and NaN, the sign flags with a
   width, fields larger than any work area and the long double; and _fmt_float itself. */
#include <float.h>
#include <stdio.h>
#include <string.h>
#include <velt/format_out.h>
#include "sinks.h"

static const struct {
    const char *format;
    double value;
    const char *want;
} cases[] = {
    /* the three notations */
    {"%f", 2.5, "2.500000"},
    {"%e", 2.5, "2.500000E+00"},
    {"%g", 2.5, "2.5"},
    {"%F", 2.5, "2.500000"},
    {"%E", 2.5, "2.500000E+00"},
    {"%G", 2.5, "2.5"},
    {"%f", 0.1, "0.100000"},
    {"%f", 0.00001, "0.000010"},
    {"%f", -0.75, "-0.750000"},
    {"%f", 123456789.0, "123456789.000000"},
    {"%e", 1234.5678, "1.234568E+03"},
    {"%e", -0.000123, "-1.230000E-04"},
    {"%.3E", 255.0, "2.550E+02"},
    {"%.10e", 1.0 / 3.0, "3.3333333333E-01"},
    {"%e", 1e-10, "1.000000E-10"},
    {"%e", 12345.0, "1.234500E+04"},
    /* zero and minus zero */
    {"%f", 0.0, "0.000000"},
    {"%e", 0.0, "0.000000E+00"},
    {"%g", 0.0, "0"},
    {"%f", -0.0, "0.000000"},
    {"%e", -0.0, "0.000000E+00"},
    /* g: fixed or exponent by magnitude, precision digits after the point, zeros removed in
       fixed notation only */
    {"%g", 123.456, "123.456"},
    {"%g", 100000.0, "100000"},
    {"%g", 999999.0, "999999"},
    {"%g", 1234567.0, "1.234567E+06"},
    {"%g", 1e6, "1.000000E+06"},
    {"%g", 0.0001234, "0.000123"},
    {"%g", 0.0001, "0.0001"},
    {"%g", 0.00001234, "1.234000E-05"},
    {"%g", 1e-5, "1.000000E-05"},
    {"%g", -0.0001234, "-0.000123"},
    {"%g", 100.0, "100"},
    {"%g", 0.5, "0.5"},
    {"%g", 999999.5, "999999.5"},
    {"%.2g", 123.456, "1.23E+02"},
    {"%.3g", 123.456, "123.456"},
    {"%.0g", 5.0, "5.E+00"},
    {"%.0g", 0.0, "0.E+00"},
    {"%.2g", 0.001, "0"},
    /* precision 0 */
    {"%.0f", 2.5, "3"},
    {"%.0f", 0.5, "1"},
    {"%.0f", 99.5, "100"},
    {"%.0f", 0.3, "0."},
    {"%.0f", 0.0, "0"},
    {"%.0f", 0.001, "0."},
    {"%.0f", 0.6, "1"},
    {"%.0e", 3.14159, "3.E+00"},
    {"%.0e", 9.5, "1.E+01"},
    {"%.0e", 0.0, "0.E+00"},
    /* rounding: half a unit of the last place, and the carries into a new digit */
    {"%.0f", 9.5, "10"},
    {"%.2f", 9.999, "10.00"},
    {"%.1f", 0.96, "1.0"},
    {"%.1f", 0.25, "0.3"},
    /* exact halves go away from zero, at every place */
    {"%.2f", 0.125, "0.13"},
    {"%.2f", -0.125, "-0.13"},
    {"%.1e", 1.25, "1.3E+00"},
    {"%.2f", 1.375, "1.38"},
    {"%.4f", 1.03125, "1.0313"},
    {"%.0e", 25.0, "3.E+01"},
    {"%.3g", 0.0625, "0.063"},
    {"%.2f", 2.675, "2.67"}, /* the double lies just below 2.675 */
    /* digits true to the value where decimal scaling went wrong */
    {"%f", 12345678901234.0, "12345678901234.000000"},
    {"%.15f", 50880.0, "50880.000000000000000"},
    {"%.11f", 1638956996.0, "1638956996.00000000000"},
    {"%.17f", 111.689453125, "111.68945312500000000"},
    {"%34.7f|", 913577117.7331372, "                 913577117.7331372|"},
    {"%.20e", 1.0 / 3.0, "3.33333333333333314830E-01"},
    {"%.16e", 0.9999999999999999, "9.9999999999999989E-01"},
    {"%.14e", 0.9999999999999999, "1.00000000000000E+00"},
    {"%.0f", 18446744073709551616.0, "18446744073709551616"},
    {"%.0f", 9007199254740993.0, "9007199254740992"},
    {"%.1f", 0.05, "0.1"},
    {"%.1f", 0.04, "0.0"},
    {"%.1e", 9.96, "1.0E+01"},
    {"%.3e", 9.9996, "1.000E+01"},
    {"%g", 0.96, "0.96"},
    {"%.1g", 0.96, "1"},
    {"%.0g", 0.96, "1"},
    {"%.2g", 0.996, "1"},
    {"%.0g", 0.5, "1"},
    {"%g", 9.9999999, "10"},
    {"%f", 1e-9, "0.000000"},
    {"%f", 4e-7, "0.000000"},
    {"%f", 6e-7, "0.000001"},
    {"%f", 0.0000005, "0.000000"}, /* the double lies just below 5E-07 */
    /* the range: every finite double prints its value, with a three-digit exponent */
    {"%e", 1e100, "1.000000E+100"},
    {"%e", 1e-119, "1.000000E-119"},
    {"%e", 1e-120, "1.000000E-120"},
    {"%e", 1e120, "1.000000E+120"},
    {"%e", 1e200, "1.000000E+200"},
    {"%e", -1e200, "-1.000000E+200"},
    {"%e", 1e-300, "1.000000E-300"},
    {"%E", 1.7976931348623157e308, "1.797693E+308"},
    {"%e", 2.2250738585072014e-308, "2.225074E-308"},
    {"%e", 4.9406564584124654e-324, "4.940656E-324"},
    {"%.15e", 4.9406564584124654e-324, "4.940656458412465E-324"},
    {"%g", 1e150, "1.000000E+150"},
    {"%g", 1e-150, "1.000000E-150"},
    {"%f", 1e-300, "0.000000"},
    {"%f", -1e-300, "-0.000000"},
    /* infinities and NaN: one text for every letter, right-justified */
    {"%f", 1.0 / 0.0, "INF"},
    {"%e", 1.0 / 0.0, "INF"},
    {"%g", -1.0 / 0.0, "-INF"},
    {"%.0E", -1.0 / 0.0, "-INF"},
    {"%f", 0.0 / 0.0, "NAN"},
    {"%G", -(0.0 / 0.0), "NAN"},
    {"%5f", 1.0 / 0.0, "  INF"},
    {"%6.2e|", -1.0 / 0.0, "  -INF|"},
    {"%+f", 1.0 / 0.0, "+INF"},
    {"% e", 0.0 / 0.0, " NAN"},
    {"%+6g", -1.0 / 0.0, "  -INF"},
    /* width: right-justified with spaces; left, zero and "#" change nothing */
    {"%10.2f", 3.14159, "      3.14"},
    {"%10.2f", -3.14159, "     -3.14"},
    {"%12e", -1.5, "-1.500000E+00"},
    {"%14e", 1.5, "  1.500000E+00"},
    {"%-10.2f|", 3.14159, "      3.14|"},
    {"%010.2f", 3.14159, "      3.14"},
    {"%#.0f", 2.5, "3"},
    {"%#g", 2.5, "2.5"},
    {"%lf", 2.5, "2.500000"},
    /* a and A: hexadecimal, in capitals, halves away from zero, a carry moving the exponent */
    {"%a", 1.0, "0X1P+0"},
    {"%A", 3.0, "0X1.8P+1"},
    {"%a", 0.1, "0X1.999999999999AP-4"},
    {"%.2a", 0.1, "0X1.9AP-4"},
    {"%.0a", 1.5, "0X1P+1"},
    {"%.0a", 1.25, "0X1P+0"},
    {"%.1a", 1.96875, "0X1.0P+1"},
    {"%.15a", -1.0, "-0X1.000000000000000P+0"},
    {"%a", -0.0, "0X0P+0"},
    {"%.1a", 0.0, "0X0.0P+0"},
    {"%a", 4.9e-324, "0X0.0000000000001P-1022"},
    {"%a", 2.2250738585072014e-308, "0X1P-1022"},
    {"%a", DBL_MAX, "0X1.FFFFFFFFFFFFFP+1023"},
    {"%.0a", DBL_MAX, "0X1P+1024"},
    {"%+12.1a", 2.5, "   +0X1.4P+1"},
    {"% -8a|", 0.5, "  0X1P-1|"},
    /* "+" and the space: the sign stands before the number, after the fill, within the width */
    {"%+f", 2.5, "+2.500000"},
    {"%+f", -2.5, "-2.500000"},
    {"% f", 2.5, " 2.500000"},
    {"%+ f", 2.5, "+2.500000"},
    {"%+8.2f", 2.5, "   +2.50"},
    {"% 8.2f", 2.5, "    2.50"},
    {"%+8.2f", -2.5, "   -2.50"},
    {"%+4.2f", 2.5, "+2.50"},
    {"%+5.2f", 2.5, "+2.50"},
    {"%+6.2f", 2.5, " +2.50"},
    {"%+.0f", 0.0, "+0"},
    {"%+f", -0.0, "+0.000000"},
    {"%+e", 2.5, "+2.500000E+00"},
    {"%+g", 0.0001234, "+0.000123"},
    {"%+-8.1f|", 2.5, "    +2.5|"},
    /* precisions and widths beyond any work area */
    {"%.60f", 0.1, "0.100000000000000005551115123125782702118158340454101562500000"},
    {"%.60f", 0.0, "0.000000000000000000000000000000000000000000000000000000000000"},
    {"%.60e", 0.0, "0.000000000000000000000000000000000000000000000000000000000000E+00"},
    {"%.80g", 0.0, "0"},
    {"%.80g", 0.1, "0.1000000000000000055511151231257827021181583404541015625"},
    {"%.55f", 1.2345678e-50,
     "0.0000000000000000000000000000000000000000000000000123457"},
    {"%.70f", 1.25e-60,
     "0.0000000000000000000000000000000000000000000000000000000000012500000000"},
};

static void test_table(void) {
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        check_format(cases[i].want, -1, cases[i].format, cases[i].value);
}

/* Texts longer than any work area, built here: head, then fill copies of c, then tail. */
static void check_long(const char *format, double value, const char *head, char c, int fill,
                       const char *tail) {
    static char want[SINK_MAX];
    size_t n = strlen(head);
    strcpy(want, head);
    repeat(want + n, c, fill, tail);
    check_format(want, -1, format, value);
}

static void test_long(void) {
    check_long("%300f", 1.5, "", ' ', 292, "1.500000");
    check_long("%+300f", 1.5, "", ' ', 291, "+1.500000");
    check_long("%3000e", -1.5, "", ' ', 2987, "-1.500000E+00");
    check_long("%.60f", 2.5, "2.5", '0', 59, "");
    check_long("%.1000f", 1.5, "1.5", '0', 999, "");
    check_long("%.1000e", -1.5, "-1.5", '0', 999, "E+00");
    check_long("%.1000g", 1.5, "1.5", ' ', 0, "");
    check_long("%.1000a", 1.0, "0X1.", '0', 1000, "P+0");
    check_long("%1000a", -2.0, "", ' ', 993, "-0X1P+1");
}

/* The digits of large and small magnitudes: exactly as many as the magnitude has, the leading
   and trailing ones checked here (exact.py checks every digit). */
static void check_digits(const char *format, double value, const char *head, size_t length,
                         const char *tail) {
    static char got[SINK_MAX + 2];
    int n;
    memset(got, SINK_MARK, sizeof got);
    n = sprintf(got, format, value);
    CHECK_INT_CASE(format, n, length);
    CHECK_INT_CASE(format, got[n + 1], SINK_MARK);
    CHECK_INT_CASE(format, strncmp(got, head, strlen(head)), 0);
    CHECK_STR_CASE(format, got + n - strlen(tail), tail);
    CHECK_INT_CASE(format, fprintf(&sink_streams[1], format, value), n);
    CHECK_INT_CASE(format, sink_read_back(1), n);
    check_mem_at(__FILE__, __LINE__, format, sink_back, n, got, n);
}

static void test_digits(void) {
    static char head[SINK_MAX];
    check_digits("%f", 1e200, "9999999999999999", 207, ".000000");
    check_digits("%f", -1e200, "-9999999999999999", 208, ".000000");
    check_digits("%f", 1.7976931348623157e308, "17976931348623157", 316, ".000000");
    check_digits("%f", -1.7976931348623157e308, "-17976931348623157", 317, ".000000");
    check_digits("%.0f", 1e120, "9999999999999999", 120, "");
    check_digits("%g", 1e300, "1.000000E+300", 13, "E+300");
    /* small magnitudes: all the zeros, then the value's digits */
    head[0] = '0';
    head[1] = '.';
    repeat(head + 2, '0', 299, "1000000000000000");
    check_digits("%.400f", 1e-300, head, 402, "");
    repeat(head + 2, '0', 323, "494065645841246");
    check_digits("%.350f", 4.9406564584124654e-324, head, 352, "");
    /* a power of ten that scales exactly gives exact digits */
    check_format("10000000000000000000000.00", -1, "%.2f", 1e22);
}

/* _fmt_float itself: the text and its NUL in the work area, nothing after it, and the same text
   for the upper- and lower-case letters. */
static void test_fmt_float(void) {
    static const char letters[] = "eEfFgG";
    static const double values[] = {2.5, -0.0001234, 1e300, 0.96, 0.0};
    char work[_FMT_FLOAT_AREA + 8], other[_FMT_FLOAT_AREA + 8];
    size_t i, j;
    memset(work, SINK_MARK, sizeof work);
    _fmt_float(2.5, 'f', 10, 2, work);
    CHECK_MEM(work, "      2.50\0\x7e", 12);
    _fmt_float(-3.5, 'e', 0, 0, work);
    CHECK_STR(work, "-4.E+00");
    _fmt_float(1.0, 'g', 3, 6, work);
    CHECK_STR(work, "  1");
    _fmt_float(1.0 / 0.0, 'F', 4, 6, work);
    CHECK_STR(work, " INF");
    memset(work, SINK_MARK, sizeof work);
    _fmt_float(-1.7976931348623157e308, 'f', 0, 6, work);
    CHECK_INT(strlen(work), 317);
    CHECK_INT(work[318], SINK_MARK);
    for (i = 0; i < sizeof values / sizeof values[0]; ++i) {
        for (j = 0; j < 6; j += 2) {
            _fmt_float(values[i], letters[j], 0, 4, work);
            _fmt_float(values[i], letters[j + 1], 0, 4, other);
            CHECK_STR_CASE("upper and lower case", other, work);
        }
    }
}

static int engine_into(char *buffer, const char *format, ...) {
    va_list ap;
    int n;
    va_start(ap, format);
    n = _fmt_engine(format, ap, 0, buffer);
    va_end(ap);
    return n;
}

/* The engine itself stores no NUL: a buffer that holds exactly the text is enough. */
static void test_engine_no_nul(void) {
    static const char *const formats[] = {"%f", "%e", "%.1f", "%+g", "%d%f"};
    static const char *const wants[] = {"2.500000", "2.500000E+00", "2.5", "+2.5", "72.500000"};
    char out[32];
    size_t i;
    for (i = 0; i < sizeof formats / sizeof formats[0]; ++i) {
        int n;
        memset(out, SINK_MARK, sizeof out);
        if (i == 4)
            n = engine_into(out, formats[i], 7, 2.5);
        else
            n = engine_into(out, formats[i], 2.5);
        CHECK_INT_CASE(formats[i], n, strlen(wants[i]));
        check_mem_at(__FILE__, __LINE__, formats[i], out, n, wants[i], n);
        CHECK_INT_CASE(formats[i], out[n], SINK_MARK);
    }
}

/* L: a long double, 12 bytes, printed through the double nearest to it; the arguments after it
   are read from their places. */
static void test_long_double(void) {
    check_format("[31.1] [7]", -1, "[%.1Lf] [%d]", 31.1L, 7);
    check_format("2.500000E+00|0.250000|1.000000E+10|-3", -1, "%Le|%f|%Lg|%d", 2.5L, 0.25, 1e10L,
                 -3);
    check_format("    3.75|x|-0.5", -1, "%*.*Lf|%s|%LG", 8, 2, 3.75L, "x", -0.5L);
    check_format("+1.500000 1.500000E+00", -1, "%+LF %LE", 1.5L, 1.5L);
    check_format("0.10000000000000000555", -1, "%.20Lf", 0.1L);
    check_format("INF -INF 0.000000E+00", -1, "%Lf %Lf %Le", 1e400L, -1e400L, 1e-400L);
    check_format("12", -1, "%Ld", 12);
}

int main(void) {
    sinks_open();
    test_table();
    test_long();
    test_long_double();
    test_digits();
    test_fmt_float();
    test_engine_no_nul();
    return check_done();
}
