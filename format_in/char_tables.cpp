// The character tables: 7-bit ASCII, built at compile time, 257 entries each so that EOF (-1)
// indexes the first one. The functions over them are in classify.cpp.
#include <ctype.h>

namespace {

constexpr unsigned short class_of(int c) {
    if (c < 0 || c > 0x7f) return 0;
    if (c == 0x7f) return _CT_CNTRL;
    if (c == '\t') return _CT_CNTRL | _CT_SPACE | _CT_BLANK;
    if (c >= 0x09 && c <= 0x0d) return _CT_CNTRL | _CT_SPACE;
    if (c < 0x20) return _CT_CNTRL;
    if (c == ' ') return _CT_PRINT | _CT_SPACE | _CT_BLANK;
    constexpr unsigned short graphic = _CT_GRAPH | _CT_PRINT;
    if (c >= '0' && c <= '9') return graphic | _CT_ALNUM | _CT_DIGIT | _CT_XDIGIT;
    bool upper = c >= 'A' && c <= 'Z';
    bool lower = c >= 'a' && c <= 'z';
    if (upper || lower) {
        unsigned short bits = graphic | _CT_ALNUM | _CT_ALPHA | (upper ? _CT_UPPER : _CT_LOWER);
        if ((c | 0x20) <= 'f') bits |= _CT_XDIGIT;
        return bits;
    }
    return graphic | _CT_PUNCT;
}

// Three tables apart, so that a program links only those it reads (the formatter, say, only
// the classes).
template <class T> struct table { T at[257]; };

template <class T, class F> constexpr table<T> make_table(F f) {
    table<T> t{};
    for (int c = -1; c < 256; ++c) t.at[c + 1] = static_cast<T>(f(c));
    return t;
}

constexpr auto classes = make_table<unsigned short>(class_of);
constexpr auto lowers = make_table<short>([](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
constexpr auto uppers = make_table<short>([](int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });

static_assert(classes.at[0] == 0 && lowers.at[0] == -1 && uppers.at[0] == -1);
static_assert(classes.at[1 + ' '] == 0x940 && classes.at[1 + '\t'] == 0x904 &&
              classes.at[1 + '\n'] == 0x104);
static_assert(classes.at[1 + '7'] == 0x459 && classes.at[1 + 'B'] == 0x653 &&
              classes.at[1 + 'G'] == 0x253);
static_assert(classes.at[1 + 'b'] == 0x473 && classes.at[1 + 'z'] == 0x073 &&
              classes.at[1 + '~'] == 0x0d0);
static_assert(classes.at[1 + 0x7f] == 0x004 && classes.at[1 + 0x80] == 0 && classes.at[256] == 0);
static_assert(lowers.at[1 + 'Q'] == 'q' && lowers.at[1 + 'q'] == 'q' && uppers.at[1 + 'q'] == 'Q' &&
              uppers.at[1 + 0xe4] == 0xe4);

} // namespace

const unsigned short *const _ct_class = &classes.at[1];
const short *const _ct_tolower = &lowers.at[1];
const short *const _ct_toupper = &uppers.at[1];
