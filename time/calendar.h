// The calendar behind the broken-down times: the Gregorian calendar, seconds counted from
// 1970-01-01 00:00:00, and UTC as the only local time.
#pragma once

#include <time.h>

static_assert(sizeof(struct tm) == 9 * sizeof(int), "struct tm is nine ints");
static_assert(sizeof(time_t) == 4, "time_t is a 32-bit count of seconds");

constexpr long _time_day_secs = 86400;

// Fills every field of tm for the time t; tm_isdst is 0, since UTC has no daylight saving.
extern "C" void _time_breakdown(time_t t, struct tm &tm);
