// The fixed text of a time, "Sun Sep 16 01:03:52 1973\n": strftime's %c and a newline.
#include <time.h>

// Room for any field values: names of at most three letters, four int fields and the year of
// up to eleven characters each, the separators, the newline and the null.
static char text[3 + 1 + 3 + 1 + 4 * 11 + 4 + 11 + 2];

char *asctime(const struct tm *tm) {
    strftime(text, sizeof text, "%c\n", tm);
    return text;
}

char *ctime(const time_t *timer) {
    return asctime(localtime(timer));
}
