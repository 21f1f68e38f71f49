// The "C" locale, the only one velt has: selecting it changes nothing, and it is always in force.
#include <limits.h>
#include <locale.h>

static char c_name[] = "C";
static char point[] = ".";
static char none[] = "";

static bool is_c(const char *name) {
    return !name[0] || (name[0] == 'C' && !name[1]);
}

char *setlocale(int category, const char *locale) {
    if (category < LC_ALL || category > LC_TIME) return nullptr;
    if (locale && !is_c(locale)) return nullptr;
    return c_name;
}

struct lconv *localeconv() {
    static struct lconv c_values = {point,    none,     none,     none,     none,     none,
                                    none,     none,     none,     none,     CHAR_MAX, CHAR_MAX,
                                    CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX};
    return &c_values;
}
