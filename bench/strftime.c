/* Times as text and back: gmtime and localtime of fixed times from 1970 to 2038, strftime
   in five formats that together use every conversion but %Z, and mktime of fields pushed out of
   their ranges (days, hours and seconds forward and back, months past the year's end), which it
   must normalise. Local time is UTC for every library here: velt has no other, the driver's
   environment names no time zone, and the peers then follow /etc/localtime, UTC on the
   benchmark machine. The times come from a fixed pseudo-random sequence; the last line is a
   checksum of every text and every field. */
#include <stdio.h>
#include <time.h>

#define ROUNDS 250000L

static const char *const formats[5] = {
    "%Y-%m-%d %H:%M:%S", "%a, %d %b %Y %H:%M:%S", "%A %B %j week %U/%W day %w", "%c",
    "%x %X %I %p %y%%",
};

static unsigned long sum;

static void fold(unsigned long v) {
    sum = (sum * 31 + v) & 0xffffffffUL;
}

static void fold_tm(const struct tm *tm) {
    fold((unsigned long)tm->tm_sec + 61UL * (unsigned long)tm->tm_min);
    fold((unsigned long)tm->tm_hour + 24UL * (unsigned long)tm->tm_mday);
    fold((unsigned long)tm->tm_mon + 12UL * (unsigned long)tm->tm_year);
    fold((unsigned long)tm->tm_wday + 7UL * (unsigned long)tm->tm_yday);
}

int main(void) {
    static char buf[128];
    unsigned long x = 20240229UL;
    long i;
    for (i = 0; i < ROUNDS; ++i) {
        time_t t, back;
        struct tm tm;
        size_t n, k;
        x = (x * 1103515245UL + 12345UL) & 0xffffffffUL;
        t = (time_t)(x & 0x7fffffffUL);

        tm = *gmtime(&t);
        fold_tm(&tm);
        n = strftime(buf, sizeof buf, formats[i % 5], &tm);
        for (k = 0; k < n; ++k) fold((unsigned char)buf[k]);
        if (i < 5) puts(buf);
        n = strftime(buf, sizeof buf, formats[(i + 2) % 5], localtime(&t));
        for (k = 0; k < n; ++k) fold((unsigned char)buf[k]);

        tm.tm_mday += (int)(x >> 8 & 63) - 31;
        tm.tm_hour += (int)(x >> 14 & 255) - 100;
        tm.tm_sec -= (int)(x >> 22 & 1023);
        tm.tm_mon += (int)(x >> 4 & 15);
        /* within 1970 to 2038 for every library's time_t */
        if (tm.tm_year > 135) tm.tm_year -= 3;
        if (tm.tm_year < 71) tm.tm_year += 1;
        back = mktime(&tm);
        fold((unsigned long)back);
        fold_tm(&tm);
        if (i < 5) fputs(asctime(&tm), stdout);
    }
    printf("checksum %lu\n", sum);
    return 0;
}
