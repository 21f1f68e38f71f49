// Classification and case mapping of wide characters. The wide characters 0 to 255 are the
// bytes, classified and mapped by the tables of <ctype.h>; the others belong to no class and
// map to themselves, and so does WEOF.
#include <ctype.h>
#include <string.h>
#include <wctype.h>

// Blank has no bit in the character table: the class of wctype("blank") is this one.
constexpr wctype_t blank_class = 0x8000;
static_assert((blank_class &
               (_CT_ALNUM | _CT_ALPHA | _CT_CNTRL | _CT_DIGIT | _CT_GRAPH | _CT_LOWER | _CT_PRINT |
                _CT_PUNCT | _CT_SPACE | _CT_UPPER | _CT_XDIGIT)) == 0,
              "the blank class is no bit of the table");

static inline int in_class(wint_t wc, unsigned bit) {
    return wc <= 255 ? _ct_class[wc] & bit : 0;
}

int iswalnum(wint_t wc) {
    return in_class(wc, _CT_ALNUM);
}
int iswalpha(wint_t wc) {
    return in_class(wc, _CT_ALPHA);
}
int iswblank(wint_t wc) {
    return wc == ' ' || wc == '\t';
}
int iswcntrl(wint_t wc) {
    return in_class(wc, _CT_CNTRL);
}
int iswdigit(wint_t wc) {
    return in_class(wc, _CT_DIGIT);
}
int iswgraph(wint_t wc) {
    return in_class(wc, _CT_GRAPH);
}
int iswlower(wint_t wc) {
    return in_class(wc, _CT_LOWER);
}
int iswprint(wint_t wc) {
    return in_class(wc, _CT_PRINT);
}
int iswpunct(wint_t wc) {
    return in_class(wc, _CT_PUNCT);
}
int iswspace(wint_t wc) {
    return in_class(wc, _CT_SPACE);
}
int iswupper(wint_t wc) {
    return in_class(wc, _CT_UPPER);
}
int iswxdigit(wint_t wc) {
    return in_class(wc, _CT_XDIGIT);
}

wint_t towctrans(wint_t wc, wctrans_t t) {
    return t && wc <= 255 ? static_cast<wint_t>(t[wc]) : wc;
}

wint_t towlower(wint_t wc) {
    return towctrans(wc, _ct_tolower);
}

wint_t towupper(wint_t wc) {
    return towctrans(wc, _ct_toupper);
}

static const struct {
    const char *name;
    wctype_t bit;
} classes[] = {
    {"alnum", _CT_ALNUM}, {"alpha", _CT_ALPHA}, {"blank", blank_class}, {"cntrl", _CT_CNTRL},
    {"digit", _CT_DIGIT}, {"graph", _CT_GRAPH}, {"lower", _CT_LOWER},   {"print", _CT_PRINT},
    {"punct", _CT_PUNCT}, {"space", _CT_SPACE}, {"upper", _CT_UPPER},   {"xdigit", _CT_XDIGIT},
};

// 0 for a name that is no class; iswctype of class 0 is 0.
wctype_t wctype(const char *name) {
    for (const auto &c : classes)
        if (!strcmp(name, c.name)) return c.bit;
    return 0;
}

int iswctype(wint_t wc, wctype_t t) {
    return t == blank_class ? iswblank(wc) : in_class(wc, t);
}

// A null mapping for a name that is neither; towctrans with it changes nothing.
wctrans_t wctrans(const char *name) {
    if (!strcmp(name, "tolower")) return _ct_tolower;
    if (!strcmp(name, "toupper")) return _ct_toupper;
    return nullptr;
}
