/* mktime and strftime on random input. mktime gets fields from the whole range of int, and from
   near their usual ranges, and is checked against the time the fields name, worked out here in
   64-bit arithmetic: that time when it fits a time_t (with the fields rewritten as gmtime gives
   them), -1 with the fields unchanged when it does not. strftime gets random formats of known
   and unknown conversions, literal text and a trailing "%", random fields (out of range ones
   too) and every buffer size from 0 up, each buffer ending right before a page that may not be
   touched: the result is the whole text when it fits, 0 otherwise with a NUL-terminated prefix
   of the text in the buffer; a format without known conversions comes back as it stands.
   asctime gets the same fields.

   random [COUNT [SEED]]: COUNT cases of each (3000 by default). */
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <velt/runtime.h>
#include "check.h"
#include "xorshift.h"

#define PAGE 4096

static char area[3 * PAGE] __attribute__((aligned(PAGE)));
static int field(int lo, int hi) {
    unsigned long k = xs_next() % 8;
    if (k == 0) return (int)xs_next();
    if (k == 1)
        return xs_next() & 1 ? INT_MAX - (int)(xs_next() % 3) : INT_MIN + (int)(xs_next() % 3);
    if (k == 2) return (int)(xs_next() % 2000000) - 1000000;
    return lo + (int)(xs_next() % (unsigned long)(hi - lo + 1));
}

static void random_tm(struct tm *t) {
    t->tm_sec = field(-5, 65);
    t->tm_min = field(-5, 65);
    t->tm_hour = field(-3, 27);
    t->tm_mday = field(-3, 34);
    t->tm_mon = field(-14, 25);
    t->tm_year = field(0, 140);
    t->tm_wday = field(-1, 7);
    t->tm_yday = field(-1, 366);
    t->tm_isdst = field(-1, 1);
}

/* Days from 1970-01-01 to the first of month m (0 to 11) of year y, in whole days. */
static long long days_from_civil(long long y, int m) {
    long long era, yoe, doy, doe;
    int mp = (m + 10) % 12; /* March is 0 */
    if (m < 2) --y;
    era = (y >= 0 ? y : y - 399) / 400;
    yoe = y - era * 400;
    doy = (153 * mp + 2) / 5;
    doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

/* The time that the fields name, in seconds from the epoch. */
static long long model_time(const struct tm *t) {
    long long year = (long long)t->tm_year + 1900, mon = t->tm_mon, days;
    year += mon >= 0 ? mon / 12 : -((11 - mon) / 12);
    mon -= (mon >= 0 ? mon / 12 : -((11 - mon) / 12)) * 12;
    days = days_from_civil(year, (int)mon) + t->tm_mday - 1;
    return days * 86400 + (long long)t->tm_hour * 3600 + (long long)t->tm_min * 60 + t->tm_sec;
}

static void check_mktime(void) {
    struct tm t, before, *g;
    long long want;
    time_t got;
    random_tm(&t);
    before = t;
    want = model_time(&t);
    got = mktime(&t);
    if (want < LONG_MIN || want > LONG_MAX) {
        CHECK_INT_CASE("mktime out of range", got, -1);
        CHECK_INT_CASE("mktime out of range: the fields as they were",
                       memcmp(&t, &before, sizeof t), 0);
        return;
    }
    if (!CHECK_INT_CASE("mktime", got, (long)want)) return;
    g = gmtime(&got);
    CHECK_INT_CASE("mktime: the fields as gmtime gives them",
                   t.tm_sec == g->tm_sec && t.tm_min == g->tm_min && t.tm_hour == g->tm_hour &&
                       t.tm_mday == g->tm_mday && t.tm_mon == g->tm_mon &&
                       t.tm_year == g->tm_year && t.tm_wday == g->tm_wday &&
                       t.tm_yday == g->tm_yday && t.tm_isdst == 0,
                   1);
}

static const char *const known[] = {"%a", "%A", "%b", "%B", "%c", "%d", "%H", "%I",
                                    "%j", "%m", "%M", "%p", "%S", "%U", "%w", "%W",
                                    "%x", "%X", "%y", "%Y", "%Z", "%%"};
static const char *const unknown[] = {"%Q", "%E", "%O", "%5",    "%-", "%#", "%e", "%C",
                                      "%n", "%t", "% ", "%\xe9", "%k", "%s", "%z", "%D"};

/* A format of up to eight pieces; *plain is set when it holds no known conversion. */
static void random_format(char *f, int *plain) {
    int pieces = (int)(xs_next() % 9), i;
    *f = 0;
    *plain = 1;
    for (i = 0; i < pieces; ++i) {
        unsigned long k = xs_next() % 3;
        if (k == 0) {
            strcat(f, known[xs_next() % (sizeof known / sizeof known[0])]);
            *plain = 0;
        } else if (k == 1) {
            strcat(f, unknown[xs_next() % (sizeof unknown / sizeof unknown[0])]);
        } else {
            static const char lit[] = "ab :,/-\xff";
            size_t n = strlen(f);
            f[n] = lit[xs_next() % (sizeof lit - 1)];
            f[n + 1] = 0;
        }
    }
    if (xs_next() % 8 == 0) strcat(f, "%");
}

static void check_strftime(void) {
    static char full[2000];
    char format[64], *buf, *end = area + 2 * PAGE;
    struct tm t;
    int plain;
    size_t n, m, r;
    random_tm(&t);
    random_format(format, &plain);
    n = strftime(full, sizeof full, format, &t);
    if (!CHECK_INT_CASE(format, strlen(full), n)) return;
    /* a trailing "%", and every unknown conversion, is copied as it stands */
    if (plain) CHECK_STR_CASE(format, full, format);
    for (m = 0; m <= n + 2; ++m) {
        buf = end - m;
        if (m) memset(buf, 0x5a, m);
        r = strftime(buf, m, format, &t);
        if (n < m) {
            CHECK_INT_CASE(format, r, n);
            CHECK_INT_CASE(format, memcmp(buf, full, n + 1), 0);
        } else {
            CHECK_INT_CASE(format, r, 0);
            if (m) CHECK_INT_CASE(format, memchr(buf, 0, m) && !memcmp(buf, full, strlen(buf)), 1);
        }
    }
}

static void check_asctime(void) {
    struct tm t;
    char *s;
    random_tm(&t);
    s = asctime(&t);
    CHECK_INT_CASE("asctime", strlen(s) <= 68 && s[strlen(s) - 1] == '\n', 1);
}

int main(int argc, char **argv) {
    long count = argc > 1 ? atol(argv[1]) : 3000, i;
    if (argc > 2) xs_seed((unsigned long)atol(argv[2]));
    if (_sys_mprotect(area + 2 * PAGE, PAGE, 0)) return 2;
    for (i = 0; i < count; ++i) {
        check_mktime();
        check_strftime();
        check_asctime();
    }
    return check_done();
}
