// Word-at-a-time scanning. An aligned 4-byte load never crosses a page, so reading the whole
// word that holds the last byte of interest is safe even past the end of a string or area.
#pragma once

using str_word = unsigned int __attribute__((__may_alias__));

constexpr unsigned str_ones = 0x01010101u;
constexpr unsigned str_highs = 0x80808080u;

// Non-zero exactly when some byte of w is zero.
static inline unsigned str_has_zero(unsigned w) { return (w - str_ones) & ~w & str_highs; }

static inline bool str_aligned(const void *p) {
    return (reinterpret_cast<unsigned long>(p) & 3) == 0;
}
