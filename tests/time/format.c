/* The texts of a time: every strftime conversion of the "C" locale, buffers too small by any
   amount, and asctime and ctime, with fields in and out of their ranges. */
#include <limits.h>
#include <string.h>
#include <time.h>
#include "check.h"

static struct tm make(int year, int mon, int mday, int hour, int min, int sec, int wday, int yday) {
    struct tm tm;
    tm.tm_year = year - 1900;
    tm.tm_mon = mon;
    tm.tm_mday = mday;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    tm.tm_wday = wday;
    tm.tm_yday = yday;
    tm.tm_isdst = 0;
    return tm;
}

static void test_conversions(void) {
    /* 1973-09-16 01:03:52, a Sunday */
    struct tm sep = make(1973, 8, 16, 1, 3, 52, 0, 258);
    struct tm y2k = make(2000, 0, 1, 12, 0, 0, 6, 0);      /* a Saturday, at noon */
    struct tm mon1 = make(2001, 0, 1, 0, 30, 0, 1, 0);     /* a Monday, half past midnight */
    struct tm sun1 = make(2006, 0, 1, 23, 59, 60, 0, 0);   /* a Sunday, with a leap second */
    struct tm last = make(2000, 11, 31, 13, 0, 0, 0, 365); /* the last day of a leap year */
    struct tm feb5 = make(2000, 1, 5, 9, 8, 7, 6, 35);
    struct tm y999 = make(999, 6, 4, 0, 0, 0, 4, 184);
    const struct {
        const char *what;
        struct tm *tm;
        const char *format;
        const char *want;
    } cases[] = {
        {"%a", &sep, "%a", "Sun"},
        {"%A", &sep, "%A", "Sunday"},
        {"%b", &sep, "%b", "Sep"},
        {"%B", &sep, "%B", "September"},
        {"%c", &sep, "%c", "Sun Sep 16 01:03:52 1973"},
        {"%d", &sep, "%d", "16"},
        {"%H", &sep, "%H", "01"},
        {"%I", &sep, "%I", "01"},
        {"%j", &sep, "%j", "259"},
        {"%m", &sep, "%m", "09"},
        {"%M", &sep, "%M", "03"},
        {"%p", &sep, "%p", "AM"},
        {"%S", &sep, "%S", "52"},
        {"%U", &sep, "%U", "37"},
        {"%w", &sep, "%w", "0"},
        {"%W", &sep, "%W", "37"},
        {"%x", &sep, "%x", "09/16/73"},
        {"%X", &sep, "%X", "01:03:52"},
        {"%y", &sep, "%y", "73"},
        {"%Y", &sep, "%Y", "1973"},
        {"%Z", &sep, "%Z", "UTC"},
        {"%%", &sep, "%%", "%"},
        {"text around", &sep, "[%d.%m.%Y]", "[16.09.1973]"},
        {"empty", &sep, "", ""},
        {"noon", &y2k, "%I %p %H %a %j %y %U %W", "12 PM 12 Sat 001 00 00 00"},
        {"a Monday on January 1", &mon1, "%I:%M %p %U %W %w %A", "12:30 AM 00 01 1 Monday"},
        {"a Sunday on January 1", &sun1, "%U %W %S %I %p", "01 00 60 11 PM"},
        {"December 31 of a leap year", &last, "%j %U %W %I %p %x", "366 53 52 01 PM 12/31/00"},
        {"a one-digit day", &feb5, "%c|%d|%e", "Sat Feb  5 09:08:07 2000|05|%e"},
        {"a three-digit year", &y999, "%Y %y %B %A", "999 99 July Thursday"},
        {"an unknown conversion", &sep, "%Q%E%", "%Q%E%"},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        char buf[128];
        size_t n = strftime(buf, sizeof buf, cases[i].format, cases[i].tm);
        CHECK_STR_CASE(cases[i].what, buf, cases[i].want);
        CHECK_INT_CASE(cases[i].what, n, strlen(cases[i].want));
    }
}

/* With every buffer size up to one more than the text needs, only the last fits; nothing is
   written past maxsize, and what did fit is a string of whole conversions. */
static void test_small_buffers(void) {
    struct tm sep = make(1973, 8, 16, 1, 3, 52, 0, 258);
    static const struct {
        const char *format;
        const char *want;
    } cases[] = {
        {"%A %B %d %Y", "Sunday September 16 1973"},
        {"%c", "Sun Sep 16 01:03:52 1973"},
        {"at %X on %x", "at 01:03:52 on 09/16/73"},
        {"%%%p%j", "%AM259"},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        size_t len = strlen(cases[i].want), max, j;
        for (max = 0; max <= len + 1; ++max) {
            char buf[64];
            size_t n;
            memset(buf, '#', sizeof buf);
            n = strftime(buf, max, cases[i].format, &sep);
            CHECK_INT_CASE(cases[i].format, n, max == len + 1 ? len : 0);
            for (j = max; j < sizeof buf && buf[j] == '#'; ++j) {
            }
            CHECK_INT_CASE("bytes past maxsize untouched", j, sizeof buf);
            if (max > 0) {
                size_t got = strlen(buf);
                CHECK_INT_CASE("a string within maxsize", got < max, 1);
                CHECK_INT_CASE("a prefix of the text", memcmp(buf, cases[i].want, got), 0);
            }
        }
    }
    {
        /* An empty text fits only where its null does. */
        static char empty[1];
        char c = '#';
        CHECK_INT(strftime(&c, 0, empty, &sep), 0);
        CHECK_INT(c, '#');
        CHECK_INT(strftime(&c, 1, empty, &sep), 0);
        CHECK_INT(c, 0);
    }
}

static void test_asctime(void) {
    struct tm sep = make(1973, 8, 16, 1, 3, 52, 0, 258);
    struct tm feb5 = make(2000, 1, 5, 9, 8, 7, 6, 35);
    struct tm wild = make(1900, 0, 1, 0, 0, 0, 0, 0);
    struct tm low;
    time_t t = 0, t2 = 1234567890;
    CHECK_STR(asctime(&sep), "Sun Sep 16 01:03:52 1973\n");
    CHECK_STR(asctime(&feb5), "Sat Feb  5 09:08:07 2000\n");
    CHECK_STR(ctime(&t), "Thu Jan  1 00:00:00 1970\n");
    CHECK_STR(ctime(&t2), "Fri Feb 13 23:31:30 2009\n");
    CHECK_STR(asctime(gmtime(&t2)), "Fri Feb 13 23:31:30 2009\n");

    /* The widest text any fields give fits the static buffer; names out of range are "?". */
    low.tm_sec = low.tm_min = low.tm_hour = low.tm_mday = low.tm_year = INT_MIN;
    low.tm_wday = 0;
    low.tm_mon = 0;
    low.tm_yday = low.tm_isdst = INT_MIN;
    CHECK_STR(asctime(&low),
              "Sun Jan -2147483648 -2147483648:-2147483648:-2147483648 -2147481748\n");
    wild.tm_wday = 7;
    wild.tm_mon = -1;
    wild.tm_year = INT_MAX;
    wild.tm_mday = 100;
    CHECK_STR(asctime(&wild), "? ? 100 00:00:00 2147485547\n");
}

/* Fields at the ends of int: the fields counted from 1 and the year are written in full, one
   past INT_MAX included, and every conversion stays within its room. */
static void test_extremes(void) {
    static const char every[] = "%a%A%b%B%c%d%H%I%j%m%M%p%S%U%w%W%x%X%y%Y%Z%%";
    static const int ends[] = {INT_MAX, INT_MIN};
    struct tm tm;
    char buf[400];
    unsigned i;
    tm = make(1973, INT_MAX, 1, 0, 0, 0, 0, INT_MAX);
    tm.tm_year = INT_MAX;
    CHECK_INT(strftime(buf, sizeof buf, "%m %j %x %Y", &tm), 49);
    CHECK_STR(buf, "2147483648 2147483648 2147483648/01/47 2147485547");
    tm.tm_mon = tm.tm_yday = INT_MIN;
    tm.tm_year = INT_MIN;
    strftime(buf, sizeof buf, "%m %j %Y", &tm);
    CHECK_STR(buf, "-2147483647 -2147483647 -2147481748");
    for (i = 0; i < 2; ++i) {
        size_t n;
        tm.tm_sec = tm.tm_min = tm.tm_hour = tm.tm_mday = tm.tm_mon = tm.tm_year = ends[i];
        tm.tm_wday = tm.tm_yday = tm.tm_isdst = ends[i];
        memset(buf, '#', sizeof buf);
        n = strftime(buf, sizeof buf - 1, every, &tm);
        CHECK_INT_CASE("every conversion at an end of int", n > 0 && n == strlen(buf), 1);
        CHECK_INT_CASE("nothing past maxsize", buf[sizeof buf - 1], '#');
    }
}

int main(void) {
    test_conversions();
    test_extremes();
    test_small_buffers();
    test_asctime();
    return check_done();
}
