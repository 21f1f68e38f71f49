/* The character tables and the functions and macros over them, for every index from EOF to
   255, against classes written out as character lists. */
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include "check.h"

static const char digits[] = "0123456789";
static const char upper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
static const char lower[] = "abcdefghijklmnopqrstuvwxyz";
static const char xletters[] = "ABCDEFabcdef";
static const char spaces[] = "\t\n\v\f\r ";
static const char punct[] = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

static int in(const char *set, int c) { return c > 0 && c < 128 && strchr(set, c) != 0; }

static unsigned expected_class(int c) {
    unsigned bits = 0;
    int alpha = in(upper, c) || in(lower, c);
    if (alpha || in(digits, c)) bits |= 0x001;
    if (alpha) bits |= 0x002;
    if ((c >= 0 && c < 32) || c == 127) bits |= 0x004;
    if (in(digits, c)) bits |= 0x008;
    if (alpha || in(digits, c) || in(punct, c)) bits |= 0x010 | 0x040;
    if (in(lower, c)) bits |= 0x020;
    if (c == ' ') bits |= 0x040;
    if (in(punct, c)) bits |= 0x080;
    if (in(spaces, c)) bits |= 0x100;
    if (in(upper, c)) bits |= 0x200;
    if (in(digits, c) || in(xletters, c)) bits |= 0x400;
    if (c == ' ' || c == '\t') bits |= 0x800;
    return bits;
}

/* The real functions, not the macros. */
static int (*const functions[12])(int) = {
    (isalnum), (isalpha), (iscntrl), (isdigit), (isgraph), (islower),
    (isprint), (ispunct), (isspace), (isupper), (isxdigit), (isblank),
};

static int macro(int which, int c) {
    switch (which) {
    case 0: return isalnum(c);
    case 1: return isalpha(c);
    case 2: return iscntrl(c);
    case 3: return isdigit(c);
    case 4: return isgraph(c);
    case 5: return islower(c);
    case 6: return isprint(c);
    case 7: return ispunct(c);
    case 8: return isspace(c);
    case 9: return isupper(c);
    case 10: return isxdigit(c);
    default: return isblank(c);
    }
}

int main(void) {
    int c, i;
    for (c = EOF; c < 256; ++c) {
        unsigned bits = expected_class(c);
        int low = in(upper, c) ? c + 32 : c;
        int up = in(lower, c) ? c - 32 : c;
        CHECK_INT_CASE("class table", _ct_class[c], bits);
        for (i = 0; i < 12; ++i) {
            CHECK_INT_CASE("classification function", functions[i](c), bits & (1u << i));
            CHECK_INT_CASE("classification macro", macro(i, c), bits & (1u << i));
        }
        CHECK_INT_CASE("tolower", (tolower)(c), low);
        CHECK_INT_CASE("tolower macro", tolower(c), low);
        CHECK_INT_CASE("toupper", (toupper)(c), up);
        CHECK_INT_CASE("toupper macro", toupper(c), up);
        CHECK_INT_CASE("tolower table", _ct_tolower[c], low);
        CHECK_INT_CASE("toupper table", _ct_toupper[c], up);
    }
    /* the results are the bit itself, not 1 */
    CHECK_INT((isspace)(' '), 256);
    CHECK_INT((isdigit)('7'), 8);
    CHECK_INT((isalnum)('A'), 1);
    CHECK_INT((isblank)('\t'), 0x800);
    CHECK_INT((toupper)(EOF), EOF);
    return check_done();
}
