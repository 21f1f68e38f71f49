// The classification functions and the case mappings, over the character tables. The macros of
// ctype.h read the tables inline; these are the functions behind the same names.
#include <ctype.h>

int(isalnum)(int c) {
    return _ct_class[c] & _CT_ALNUM;
}
int(isalpha)(int c) {
    return _ct_class[c] & _CT_ALPHA;
}
int(iscntrl)(int c) {
    return _ct_class[c] & _CT_CNTRL;
}
int(isdigit)(int c) {
    return _ct_class[c] & _CT_DIGIT;
}
int(isgraph)(int c) {
    return _ct_class[c] & _CT_GRAPH;
}
int(islower)(int c) {
    return _ct_class[c] & _CT_LOWER;
}
int(isprint)(int c) {
    return _ct_class[c] & _CT_PRINT;
}
int(ispunct)(int c) {
    return _ct_class[c] & _CT_PUNCT;
}
int(isspace)(int c) {
    return _ct_class[c] & _CT_SPACE;
}
int(isupper)(int c) {
    return _ct_class[c] & _CT_UPPER;
}
int(isxdigit)(int c) {
    return _ct_class[c] & _CT_XDIGIT;
}
int(isblank)(int c) {
    return _ct_class[c] & _CT_BLANK;
}
int(tolower)(int c) {
    return _ct_tolower[c];
}
int(toupper)(int c) {
    return _ct_toupper[c];
}
