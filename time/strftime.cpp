// strftime in the "C" locale, with every conversion of ISO C 1990. Nothing is written past
// maxsize: a text that does not fit with its null gives 0, and the buffer then holds the
// conversions that fitted, as a string.
#include <limits.h>
#include <time.h>

namespace {

struct name {
    const char *text;
    unsigned len;
    constexpr name(const char *s) : text(s), len(0) {
        while (s[len]) ++len;
    }
};

constexpr name day_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                              "Thursday", "Friday", "Saturday"};
constexpr name month_names[] = {"January",   "February", "March",    "April",
                                "May",       "June",     "July",     "August",
                                "September", "October",  "November", "December"};
// Fields out of their ranges are the caller's fault, and get this rather than a wild read.
constexpr name unknown = "?";

// "00" to "99", so that a two-digit field is two loads.
struct digit_pairs {
    char text[200];
    constexpr digit_pairs() : text() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = char('0' + i / 10);
            text[2 * i + 1] = char('0' + i % 10);
        }
    }
};
constexpr digit_pairs pairs;

// The longest conversion is %c with every number at its widest: two names of three letters,
// four int fields and the year of eleven characters each, and four separators.
constexpr unsigned longest = 3 + 1 + 3 + 1 + 4 * 11 + 4 + 11;

} // namespace

static char *put_text(char *p, const char *s, unsigned n) {
    while (n--) *p++ = *s++;
    return p;
}

// The C locale's abbreviations are the first three letters of the full names.
[[gnu::noinline]] static char *put_name(char *p, const name *names, unsigned count, int i,
                                        bool full) {
    const name &n = (unsigned)i < count ? names[i] : unknown;
    return put_text(p, n.text, full || n.len < 3 ? n.len : 3);
}

// A decimal number of at least width characters, its sign counted, filled with pad: zeros go
// after the sign, spaces before it.
static char *put_digits(char *p, unsigned v, bool neg, int width, char pad) {
    char buf[12];
    char *end = buf + sizeof buf, *q = end;
    do *--q = char('0' + v % 10);
    while (v /= 10);
    if (pad == '0')
        while (end - q < width - neg) *--q = '0';
    if (neg) *--q = '-';
    while (end - q < width) *--q = ' ';
    return put_text(p, q, end - q);
}

static char *put_num(char *p, int v, int width, char pad = '0') {
    return v < 0 ? put_digits(p, 0u - (unsigned)v, true, width, pad)
                 : put_digits(p, v, false, width, pad);
}

static char *put_pair(char *p, unsigned v) {
    p[0] = pairs.text[2 * v];
    p[1] = pairs.text[2 * v + 1];
    return p + 2;
}

// A field of width digits (1 to 3) when it has no more, or its decimal text at full length.
static char *put_field(char *p, int v, int width, char pad = '0') {
    if (width == 2 && (unsigned)v < 100) {
        put_pair(p, v);
        if (pad != '0' && v < 10) *p = pad;
        return p + 2;
    }
    if (width == 3 && (unsigned)v < 1000) {
        *p = char('0' + v / 100);
        return put_pair(p + 1, v % 100);
    }
    return put_num(p, v, width, pad);
}

// v + k in full, for a field counted from 1 and for the year: the sum may leave int's range,
// but its magnitude does not leave unsigned's.
static char *put_offset(char *p, int v, int k, int width) {
    unsigned u = (unsigned)v + (unsigned)k;
    if (v < -k) return put_digits(p, 0u - u, true, width, '0');
    return u <= INT_MAX ? put_field(p, (int)u, width) : put_digits(p, u, false, width, '0');
}

static char *put_year(char *p, int tm_year) {
    unsigned y = (unsigned)tm_year + 1900u;
    if (y - 1000 < 9000) return put_pair(put_pair(p, y / 100), y % 100);
    return put_offset(p, tm_year, 1900, 1);
}

// The week of the year of %U and %W, first_day being the days since the week's first day. The
// sum is taken modulo 2^32, so that fields far out of their ranges give some number rather
// than an overflow.
static int week(int yday, int first_day) {
    return (int)((unsigned)yday + 7u - (unsigned)first_day) / 7;
}

static char *put_time(char *p, const struct tm &tm) {
    p = put_field(p, tm.tm_hour, 2);
    *p++ = ':';
    p = put_field(p, tm.tm_min, 2);
    *p++ = ':';
    return put_field(p, tm.tm_sec, 2);
}

// One conversion, at most `longest` characters; anything that is not a conversion is kept as
// it stands.
static char *convert(char *p, char c, const struct tm &tm) {
    int v, width = 2;
    switch (c) {
    case 'a':
        return put_name(p, day_names, 7, tm.tm_wday, false);
    case 'A':
        return put_name(p, day_names, 7, tm.tm_wday, true);
    case 'b':
        return put_name(p, month_names, 12, tm.tm_mon, false);
    case 'B':
        return put_name(p, month_names, 12, tm.tm_mon, true);
    case 'c':
        p = put_name(p, day_names, 7, tm.tm_wday, false);
        *p++ = ' ';
        p = put_name(p, month_names, 12, tm.tm_mon, false);
        *p++ = ' ';
        p = put_field(p, tm.tm_mday, 2, ' ');
        *p++ = ' ';
        p = put_time(p, tm);
        *p++ = ' ';
        return put_year(p, tm.tm_year);
    case 'x':
        p = (unsigned)tm.tm_mon < 12 ? put_pair(p, tm.tm_mon + 1) : put_offset(p, tm.tm_mon, 1, 2);
        *p++ = '/';
        p = put_field(p, tm.tm_mday, 2);
        *p++ = '/';
        v = (tm.tm_year % 100 + 100) % 100;
        break;
    case 'X':
        return put_time(p, tm);
    case 'Y':
        return put_year(p, tm.tm_year);
    case 'p':
        return put_text(p, tm.tm_hour < 12 ? "AM" : "PM", 2);
    case 'Z':
        return put_text(p, "UTC", 3);
    case 'd':
        v = tm.tm_mday;
        break;
    case 'H':
        v = tm.tm_hour;
        break;
    case 'I':
        v = tm.tm_hour % 12 ? tm.tm_hour % 12 : 12;
        break;
    case 'j':
        if ((unsigned)tm.tm_yday >= 366) return put_offset(p, tm.tm_yday, 1, 3);
        v = tm.tm_yday + 1, width = 3;
        break;
    case 'm':
        if ((unsigned)tm.tm_mon >= 12) return put_offset(p, tm.tm_mon, 1, 2);
        v = tm.tm_mon + 1;
        break;
    case 'M':
        v = tm.tm_min;
        break;
    case 'S':
        v = tm.tm_sec;
        break;
    case 'U':
        v = week(tm.tm_yday, tm.tm_wday);
        break;
    case 'w':
        v = tm.tm_wday, width = 1;
        break;
    case 'W':
        v = week(tm.tm_yday, (int)(((unsigned)tm.tm_wday + 6) % 7));
        break;
    case 'y': // 1900 ends in 00
        v = (tm.tm_year % 100 + 100) % 100;
        break;
    case '%':
        *p = '%';
        return p + 1;
    default:
        p[0] = '%';
        p[1] = c;
        return p + 2;
    }
    return put_field(p, v, width);
}

size_t strftime(char *s, size_t maxsize, const char *format, const struct tm *tm) {
    char *p = s;
    size_t left = maxsize; // bytes that may still be written, the final null's included
    for (;;) {
        char c = *format++;
        if (c != '%') {
            if (!c) break;
            if (left <= 1) goto full;
            *p++ = c;
            --left;
            continue;
        }
        c = *format++;
        if (!c) {
            --format; // a lone "%" at the end stands for itself
            c = '%';
        }
        if (left > longest) {
            // Room for any conversion: written in place.
            char *end = convert(p, c, *tm);
            left -= end - p;
            p = end;
        } else {
            char buf[longest];
            unsigned n = convert(buf, c, *tm) - buf;
            if (n >= left) goto full;
            p = put_text(p, buf, n);
            left -= n;
        }
    }
    if (!left) return 0;
    *p = 0;
    return p - s;
full:
    if (left) *p = 0;
    return 0;
}
