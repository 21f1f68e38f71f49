// Broken-down time, for UTC and for local time, which is UTC too.
#include "time/calendar.h"

// Days are counted from 1900-03-01, so that every year of the count ends with its leap day.
// All 32-bit times lie between 1901-12-13 and 2038-01-19, where every fourth year is a leap
// year (2000 as well), so the years of the count are 365.25 days long on average.
constexpr long days_1900_to_1970 = 25508; // 1900-03-01 to 1970-01-01
constexpr unsigned thursday = 4;          // 1900-03-01

void _time_breakdown(time_t t, struct tm &tm) {
    long days = t / _time_day_secs;
    long secs = t - days * _time_day_secs;
    if (secs < 0) secs += _time_day_secs, --days;
    unsigned mins = (unsigned)secs / 60, hours = mins / 60;
    tm.tm_sec = (unsigned)secs - 60 * mins;
    tm.tm_min = mins - 60 * hours;
    tm.tm_hour = hours;

    unsigned d = days + days_1900_to_1970;
    tm.tm_wday = (d + thursday) % 7;
    unsigned year = (4 * d + 3) / 1461; // years since 1900-03-01
    unsigned doy = d - 1461 * year / 4; // 0 is March 1
    unsigned mp = (5 * doy + 2) / 153;  // months from March
    tm.tm_mday = doy - (153 * mp + 2) / 5 + 1;
    if (mp < 10) {
        tm.tm_mon = mp + 2;
        tm.tm_yday = doy + 59 + (year % 4 == 0); // this year's February had 29 days
    } else {
        tm.tm_mon = mp - 10;
        tm.tm_yday = doy - 306;
        ++year;
    }
    tm.tm_year = year;
    tm.tm_isdst = 0;
}

static struct tm broken_down;

struct tm *gmtime(const time_t *timer) {
    _time_breakdown(*timer, broken_down);
    return &broken_down;
}

struct tm *localtime(const time_t *timer) {
    return gmtime(timer);
}

struct tm *gmtime_r(const time_t *timer, struct tm *result) {
    _time_breakdown(*timer, *result);
    return result;
}

struct tm *localtime_r(const time_t *timer, struct tm *result) {
    return gmtime_r(timer, result);
}
