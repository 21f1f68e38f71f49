/* Broken-down times: gmtime and mktime against a calendar walked one day at a time over every
   day that time_t reaches, mktime's normalisation and its limits, and difftime. */
#include <limits.h>
#include <time.h>
#include "check.h"

/* The calendar the library must agree with, kept by counting: no division in sight. */
static int leap(int y) {
    /* 2000 is the one century year in the walked range, and the last condition keeps its February
       29. */
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

static int month_days(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[m] + (m == 1 && leap(y));
}

static int same_tm(const struct tm *a, const struct tm *b) {
    /* Comparing member by member keeps any padding in struct tm out of the result. */
    return a->tm_sec == b->tm_sec && a->tm_min == b->tm_min && a->tm_hour == b->tm_hour &&
           a->tm_mday == b->tm_mday && a->tm_mon == b->tm_mon && a->tm_year == b->tm_year &&
           a->tm_wday == b->tm_wday && a->tm_yday == b->tm_yday && a->tm_isdst == b->tm_isdst;
}

/* y is the full year and m counts from 0. sod is the second of the day, so 74752 must appear as
   20:45:52. Many times share one label, so a mismatch also prints t. */
static void check_fields(const char *what, long t, const struct tm *got, int y, int m, int d,
                         int wday, int yday, long sod) {
    struct tm want;
    want.tm_sec = (int)(sod % 60);
    want.tm_min = (int)(sod / 60 % 60);
    want.tm_hour = (int)(sod / 3600);
    want.tm_mday = d;
    want.tm_mon = m;
    want.tm_year = y - 1900;
    want.tm_wday = wday;
    want.tm_yday = yday;
    want.tm_isdst = 0;
    if (!CHECK_INT_CASE(what, same_tm(got, &want), 1)) {
        check_out("  at t = ");
        check_out_num(t);
        check_out("\n");
    }
}

/* Every day from 1901-12-13 (a Friday) to 2038-01-19, at midnight, at the last second and at
   a time of day that moves from day to day: gmtime gives the walked date, localtime the same,
   and mktime of the fields (with tm_wday and tm_yday spoiled) gives the time back. */
static void test_walk(void) {
    /* m and yday count from 0: November 30 is day 333, so December 13 is day 346. */
    int y = 1901, m = 11, d = 13, wday = 5, yday = 346;
    long day;
    int failures_before = check_failures;
    /* -24856 is LONG_MIN / 86400 rounded down, and 24855 is LONG_MAX / 86400. Ten new failures end
       the walk, so that one broken rule does not flood the output. */
    for (day = -24856; day <= 24855 && check_failures - failures_before < 10; ++day) {
        long sods[3];
        int i;
        sods[0] = 0;
        sods[1] = 86399;
        sods[2] = (day * 7919L + 12345L) % 86400L;
        /* The remainder takes the sign of the dividend: day -24856 gives -3119, which becomes
           83281. */
        if (sods[2] < 0) sods[2] += 86400;
        for (i = 0; i < 3; ++i) {
            long long t64 = (long long)day * 86400 + sods[i];
            time_t t;
            struct tm copy;
            /* The first and last days lie only partly within time_t: midnight of day -24856 is
               -2147558400, below LONG_MIN. The sum is made in 64 bits so that this shows before
               the cast. */
            if (t64 < LONG_MIN || t64 > LONG_MAX) continue;
            t = (time_t)t64;
            check_fields("gmtime", t, gmtime(&t), y, m, d, wday, yday, sods[i]);
            check_fields("localtime", t, localtime(&t), y, m, d, wday, yday, sods[i]);
            /* Copied by value because gmtime returns a shared object, while mktime rewrites the
               fields it is given. */
            copy = *gmtime(&t);
            copy.tm_wday = -99;
            copy.tm_yday = 1000;
            copy.tm_isdst = -1;
            CHECK_INT_CASE("mktime of gmtime", mktime(&copy), t);
            check_fields("mktime's fields", t, &copy, y, m, d, wday, yday, sods[i]);
        }
        wday = (wday + 1) % 7;
        ++yday;
        if (++d > month_days(y, m)) {
            d = 1;
            /* yday has already been advanced above, so a new year must set it back to 0. */
            if (++m == 12) m = 0, ++y, yday = 0;
        }
    }
    CHECK_INT(y, 2038);
    /* The loop steps once past the last day, so January 19 has become 20, with m at 0. */
    CHECK_INT(m * 100 + d, 20);
}

static void test_edges(void) {
    static const struct {
        time_t t;
        int y, m, d, wday, yday;
        /* For t = -1 this is 86399 of the day before, so the split into days has to round down,
           not towards zero. */
        long sod;
    } cases[] = {
        {0, 1970, 0, 1, 4, 0, 0},
        {-1, 1969, 11, 31, 3, 364, 86399},
        {LONG_MIN, 1901, 11, 13, 5, 346, 74752},
        {LONG_MAX, 2038, 0, 19, 2, 18, 11647},
        {951782400, 2000, 1, 29, 2, 59, 0},
        {1234567890, 2009, 1, 13, 5, 43, 84690},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        time_t t = cases[i].t;
        check_fields("edge", t, gmtime(&t), cases[i].y, cases[i].m, cases[i].d, cases[i].wday,
                     cases[i].yday, cases[i].sod);
    }
    {
        time_t t = 0;
        CHECK(gmtime(&t) == localtime(&t)); /* one object, as ISO C allows */
    }
}

/* Fields out of their ranges carry into the next larger ones, however large they are, and a
   time that time_t cannot hold gives -1 with the fields left as they were. */
static void test_normalise(void) {
    static const struct {
        const char *what;
        int sec, min, hour, mday, mon, year;
        /* A separate flag is needed because -1 is both the error result and the valid time
           1969-12-31 23:59:59. Where it is 0, t is not used. */
        int fits;
        /* Only the total has to fit: 1901-01-01 is -2177452800, out of range, yet INT_MAX seconds
           later is -29969153. Five million years are 12500 cycles of 146097 days, 1826212500 in
           all; day 1 is offset 0, so going back that far takes day -1826212499. */
        time_t t;
    } cases[] = {
        {"the epoch", 0, 0, 0, 1, 0, 70, 1, 0},
        {"the second before it", 59, 59, 23, 31, 11, 69, 1, -1},
        {"second 60 carries into the year", 60, 59, 23, 31, 11, 69, 1, 0},
        {"second -1", -1, 0, 0, 1, 0, 70, 1, -1},
        {"hour -1", 0, 0, -1, 1, 0, 70, 1, -3600},
        {"day 0", 0, 0, 0, 0, 0, 70, 1, -86400},
        {"month 12", 0, 0, 0, 1, 12, 69, 1, 0},
        {"month -1", 0, 0, 0, 1, -1, 70, 1, -2678400},
        {"month -13", 0, 0, 0, 1, -13, 71, 1, -2678400},
        {"February 29 of 2000", 0, 0, 0, 29, 1, 100, 1, 951782400},
        {"February 29 of 2001", 0, 0, 0, 29, 1, 101, 1, 983404800},
        {"a year of hours", 0, 0, 8760, 1, 0, 70, 1, 31536000},
        {"day -36524 of 2070", 0, 0, 0, -36524, 0, 170, 1, 0},
        {"INT_MAX seconds after 1901", INT_MAX, 0, 0, 1, 0, 1, 1, -29969153},
        {"INT_MIN seconds before 2038", INT_MIN, 0, 0, 1, 0, 138, 1, -1566848},
        {"five million years on, days back", 0, 0, 0, -1826212499, 0, 5000070, 1, 0},
        {"five million years back, days on", 0, 0, 0, 1826212501, 0, -4999930, 1, 0},
        {"the first second", 52, 45, 20, 13, 11, 1, 1, LONG_MIN},
        {"the last second", 7, 14, 3, 19, 0, 138, 1, LONG_MAX},
        {"before the first", 51, 45, 20, 13, 11, 1, 0, 0},
        {"after the last", 8, 14, 3, 19, 0, 138, 0, 0},
        {"year INT_MAX", 0, 0, 0, 1, 0, INT_MAX, 0, 0},
        {"year INT_MIN", 0, 0, 0, 1, 0, INT_MIN, 0, 0},
        {"month and year INT_MAX", 0, 0, 0, 1, INT_MAX, INT_MAX, 0, 0},
        {"month and year INT_MIN", 0, 0, 0, 1, INT_MIN, INT_MIN, 0, 0},
        {"every field INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0},
        {"every field INT_MIN", INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0, 0},
        {"day INT_MIN", 0, 0, 0, INT_MIN, 0, 70, 0, 0},
        {"day INT_MAX of 1901", 0, 0, 0, INT_MAX, 0, 1, 0, 0},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        struct tm tm, before;
        time_t got;
        tm.tm_sec = cases[i].sec;
        tm.tm_min = cases[i].min;
        tm.tm_hour = cases[i].hour;
        tm.tm_mday = cases[i].mday;
        tm.tm_mon = cases[i].mon;
        tm.tm_year = cases[i].year;
        /* mktime must ignore these two as input. The odd values show whether it recomputed them on
           success and left them alone on failure. */
        tm.tm_wday = 77;
        tm.tm_yday = -5;
        tm.tm_isdst = 1; /* there is no daylight saving to apply */
        before = tm;
        got = mktime(&tm);
        if (cases[i].fits) {
            CHECK_INT_CASE(cases[i].what, got, cases[i].t);
            /* The expected fields come from gmtime, which test_walk has already compared with the
               counted calendar. tm_isdst must have gone from 1 to 0. */
            CHECK_INT_CASE(cases[i].what, same_tm(&tm, gmtime(&cases[i].t)), 1);
        } else {
            CHECK_INT_CASE(cases[i].what, got, -1);
            CHECK_INT_CASE(cases[i].what, same_tm(&tm, &before), 1);
        }
    }
}

static void test_difftime(void) {
    static const struct {
        time_t t1, t0;
        /* LONG_MAX - LONG_MIN does not fit a long and would wrap to -1, so the operands must be
           widened before subtracting. A double holds these whole numbers exactly, so comparing
           with == is sound. */
        double want;
    } cases[] = {
        {10, 3, 7.0},
        {3, 10, -7.0},
        {LONG_MAX, LONG_MIN, 4294967295.0},
        {LONG_MIN, LONG_MAX, -4294967295.0},
        {0, 0, 0.0},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        CHECK_INT_CASE("difftime", difftime(cases[i].t1, cases[i].t0) == cases[i].want, 1);
}

int main(void) {
    test_walk();
    test_edges();
    test_normalise();
    test_difftime();
    return check_done();
}
