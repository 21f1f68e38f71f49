// What the number conversions and the scanning engine share: class tests on bytes and the one
// step of an integer under the automatic-base rules; and the engine's two forms, one for each
// kind of source, which the front ends call directly so that a program links only the one it
// uses.
#pragma once

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>

extern "C" {
int _scan_string(const char *format, va_list ap, const char *string);
int _scan_stream(const char *format, va_list ap, FILE *stream);
}

// Class bits of a byte of text, taken as unsigned.
static inline unsigned _scan_class(unsigned char c) {
    return _ct_class[c];
}

static inline const unsigned char *_scan_skip_space(const unsigned char *p) {
    while (_scan_class(*p) & _CT_SPACE) ++p;
    return p;
}

// The base of an integer while it is read. A base of 0 is settled by the first digit: 0 makes
// it 8 and keeps it automatic, so that an x that follows can still make it 16.
struct scan_base {
    unsigned base;
    bool automatic;
};

constexpr int scan_int_end = -1;  // the character ends the number
constexpr int scan_int_skip = -2; // the character (an x) is taken but adds no digit

// The value that character c adds to an integer in base b, scan_int_skip for an x that is
// taken, or scan_int_end. Decimal digits are never compared with the base. Other letters count
// from 10 for A in bases above 10: any letter when any_letter is set, else only hexadecimal
// ones.
static inline int _scan_int_step(int c, scan_base &b, bool any_letter) {
    unsigned bits = _ct_class[c];
    if (bits & _CT_DIGIT) {
        if (b.base == 0) {
            b.base = c == '0' ? 8 : 10;
            b.automatic = c == '0';
        }
        return c - '0';
    }
    if (c == 'x' || c == 'X') {
        if (b.base == 0 || (b.base == 8 && b.automatic)) {
            b.base = 16;
            b.automatic = false;
        } else if (b.base != 16) {
            return scan_int_end;
        }
        return scan_int_skip;
    }
    if (!(bits & _CT_ALPHA) || b.base <= 10) return scan_int_end;
    if (!any_letter && !(bits & _CT_XDIGIT)) return scan_int_end;
    return _ct_toupper[c] - 55;
}
