// Calendar time from a broken-down local time (UTC), with every field taken as it stands: a
// month of 14 is February of the next year, a day of 0 the last of the month before.
#include <limits.h>
#include "time/calendar.h"

// The other fields move a time by at most 2^31 days, hours, minutes and seconds, about 6.2
// million years in all: a year farther than this from 1970 cannot come back into time_t.
constexpr long year_reach = 1L << 23;
// Added to a year to make it positive before it is split into 400-year eras.
constexpr long era_bias = 25000;
constexpr long days_0000_to_1970 = 719468; // 0000-03-01 to 1970-01-01

// Days from 1970-01-01 to the first day of month mon (0 is January) of year y.
static long long first_of_month(long y, int mon) {
    int mp = mon < 2 ? mon + 10 : mon - 2; // months from March
    if (mon < 2) --y;
    unsigned long yy = y + era_bias * 400;
    unsigned long era = yy / 400, yoe = yy % 400;
    long days = yoe * 365 + yoe / 4 - yoe / 100 + (153 * mp + 2) / 5 - days_0000_to_1970;
    return (long long)((long)era - era_bias) * 146097 + days;
}

time_t mktime(struct tm *tm) {
    int mon = tm->tm_mon % 12, carry = tm->tm_mon / 12;
    if (mon < 0) mon += 12, --carry;
    long long year = (long long)tm->tm_year + 1900 + carry;
    if (year < 1970 - year_reach || year > 1970 + year_reach) return -1;
    long long days = first_of_month((long)year, mon) + tm->tm_mday - 1;
    long long t = days * _time_day_secs + tm->tm_hour * 3600LL + tm->tm_min * 60LL + tm->tm_sec;
    if (t < LONG_MIN || t > LONG_MAX) return -1;
    _time_breakdown((time_t)t, *tm);
    return (time_t)t;
}
