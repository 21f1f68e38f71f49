// Word-at-a-time scanning. An aligned 4-byte load never crosses a page, so reading the whole
// word that holds a byte of interest is safe even when the word reaches past the end of a
// string or area; bytes outside the area are masked or bounded before they can matter.
#pragma once

using str_word = unsigned int __attribute__((__may_alias__));

constexpr unsigned str_ones = 0x01010101u;
constexpr unsigned str_highs = 0x80808080u;

// The high bit of each zero byte of w. A byte above a zero byte may be marked falsely (by the
// borrow), never one below it, so the lowest mark is always the first zero byte.
static inline unsigned str_zero_bytes(unsigned w) {
    return (w - str_ones) & ~w & str_highs;
}

// Index of the first marked byte, for a mask that is not 0.
static inline unsigned str_first_byte(unsigned mask) {
    return __builtin_ctz(mask) >> 3;
}

static inline unsigned long str_address(const void *p) {
    return reinterpret_cast<unsigned long>(p);
}

static inline const str_word *str_word_of(const void *p) {
    return reinterpret_cast<const str_word *>(str_address(p) & ~3ul);
}
