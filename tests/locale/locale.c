/* The "C" locale, velt's only one: what setlocale accepts and refuses, and localeconv's values. */
#include <limits.h>
#include <locale.h>
#include "check.h"

/* Tries every category with every name, then checks localeconv's members by kind; main runs both
   and returns check_done's result. Each setlocale attempt is followed by a query, so a refused
   name must also leave the locale unchanged. */
static void test_setlocale(void) {
    static const int categories[] = {LC_ALL,      LC_COLLATE, LC_CTYPE,
                                     LC_MONETARY, LC_NUMERIC, LC_TIME};
    /* The near misses "c", "C " and "CC" fail a comparison that ignores case or looks only at the
       first character. */
    static const struct {
        const char *name;
        int accepted;
    } names[] = {
        {"C", 1}, {"", 1}, {"POSIX", 0}, {"en_US.UTF-8", 0}, {"c", 0}, {"C ", 0}, {"CC", 0},
    };
    unsigned i, j;
    for (i = 0; i < sizeof categories / sizeof categories[0]; ++i) {
        for (j = 0; j < sizeof names / sizeof names[0]; ++j) {
            char *got = setlocale(categories[i], names[j].name);
            CHECK_STR_CASE(names[j].name, got, names[j].accepted ? "C" : NULL);
            CHECK_STR_CASE("a query after it", setlocale(categories[i], NULL), "C");
        }
    }
    /* The categories are distinct; any other number is none of them. */
    for (i = 0; i < sizeof categories / sizeof categories[0]; ++i)
        for (j = i + 1; j < sizeof categories / sizeof categories[0]; ++j)
            CHECK(categories[i] != categories[j]);
    /* The name "C" and the null query are both valid elsewhere, so only the category can cause
       these refusals. */
    CHECK_STR(setlocale(-1, "C"), NULL);
    CHECK_STR(setlocale(99, NULL), NULL);
}

static void test_localeconv(void) {
    struct lconv *lc = localeconv();
    const char *const empty[] = {lc->thousands_sep,   lc->grouping,          lc->int_curr_symbol,
                                 lc->currency_symbol, lc->mon_decimal_point, lc->mon_thousands_sep,
                                 lc->mon_grouping,    lc->positive_sign,     lc->negative_sign};
    /* Kept as plain char, the members' own type, so they equal CHAR_MAX whether char is signed or
       not; that value means "not available". */
    const char chars[] = {lc->int_frac_digits, lc->frac_digits,   lc->p_cs_precedes,
                          lc->p_sep_by_space,  lc->n_cs_precedes, lc->n_sep_by_space,
                          lc->p_sign_posn,     lc->n_sign_posn};
    unsigned i;
    CHECK_STR(lc->decimal_point, ".");
    for (i = 0; i < sizeof empty / sizeof empty[0]; ++i) CHECK_STR_CASE("empty", empty[i], "");
    for (i = 0; i < sizeof chars / sizeof chars[0]; ++i)
        CHECK_INT_CASE("CHAR_MAX", chars[i], CHAR_MAX);
    /* A second call must give the same object, not a new one. */
    CHECK(localeconv() == lc);
}

int main(void) {
    test_setlocale();
    test_localeconv();
    return check_done();
}
