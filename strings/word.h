// Scanning and copying by words and by 16-byte vectors.
//
// No load may reach into a page that holds none of the bytes it is meant to read. An aligned
// load of 4 or 16 bytes never crosses a page, so reading the whole aligned word or block that
// holds a byte of interest is safe even when it reaches past the end of a string or area; bytes
// outside the area are masked or bounded before they can matter. An unaligned load is made only
// where each of the aligned blocks that it touches holds a byte of the area, or where it lies
// within the page of a byte of the area.
#pragma once

#include <velt/strings.h>

using str_word = unsigned int __attribute__((__may_alias__));
// Words at any address.
typedef str_word str_word_u __attribute__((__aligned__(1)));

// The unit of the page rule above.
constexpr unsigned long str_page = 4096;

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

// Whether the 16 bytes from p lie in the page that holds p, as they do for most strings.
static inline bool str_head_in_page(const void *p) {
    return (str_address(p) & (str_page - 1)) <= str_page - 16;
}

static inline const str_word *str_word_of(const void *p) {
    return reinterpret_cast<const str_word *>(str_address(p) & ~3ul);
}

// Bytes compared as unsigned char: -1 or 1 for different bytes, 0 for equal ones.
static inline int str_order(unsigned char a, unsigned char b) {
    return a == b ? 0 : a < b ? -1 : 1;
}

// The processor's SSE2, which every processor since the Pentium 4 has, is asked for at start-up
// (_str_simd, velt/strings.h); the vector code lives in functions of its own, compiled for SSE2,
// that are only called after the question. str_pick(fast, slow, args) calls one or the other:
// a comparison and a jump. The older code stays out of line, so that the common path needs no
// saved register and no frame.
template <auto slow, class... A> [[gnu::noinline, gnu::cold]] static auto str_slowly(A... args) {
    return slow(args...);
}

template <auto fast, auto slow, class... A> static inline auto str_pick(A... args) {
    if (__builtin_expect(_str_simd == 1, 1)) return fast(args...);
    return str_slowly<slow>(args...);
}

using str_vector = unsigned char __attribute__((__vector_size__(16), __may_alias__));
typedef str_vector str_vector_u __attribute__((__aligned__(1)));
using str_chars = char __attribute__((__vector_size__(16)));
using str_quads = unsigned __attribute__((__vector_size__(16)));

#define STR_SSE2 [[gnu::target("sse2")]]

STR_SSE2 static inline str_vector str_load(const void *p) {
    return *static_cast<const str_vector *>(p);
}

STR_SSE2 static inline str_vector str_load_u(const void *p) {
    return *static_cast<const str_vector_u *>(p);
}

STR_SSE2 static inline void str_store_u(void *p, str_vector v) {
    *static_cast<str_vector_u *>(p) = v;
}

// The aligned block that holds p.
static inline const unsigned char *str_block(const void *p) {
    return reinterpret_cast<const unsigned char *>(str_address(p) & ~15ul);
}

STR_SSE2 static inline str_vector str_splat(int c) {
    unsigned w = static_cast<unsigned char>(c) * str_ones;
    return (str_vector)(str_quads{w, w, w, w});
}

STR_SSE2 static inline str_vector str_min(str_vector a, str_vector b) {
    return a < b ? a : b;
}

// 0xff in each lane where a and b agree, 0 elsewhere.
STR_SSE2 static inline str_vector str_same(str_vector a, str_vector b) {
    return (str_vector)(a == b);
}

// Bit i set for each lane i whose top bit is set.
STR_SSE2 static inline unsigned str_mask(str_vector v) {
    return __builtin_ia32_pmovmskb128((str_chars)v);
}

// Bit i set for each zero lane i.
STR_SSE2 static inline unsigned str_zeros(str_vector v) {
    return str_mask(str_same(v, str_vector{}));
}

// Four and eight bytes at any address, through the vector registers.
typedef int str_pair_u __attribute__((__vector_size__(8), __may_alias__, __aligned__(1)));
using str_octets = long long __attribute__((__vector_size__(16)));

STR_SSE2 static inline str_octets str_load8(const char *p) {
    return str_octets{(long long)*reinterpret_cast<const str_pair_u *>(p), 0};
}

STR_SSE2 static inline void str_store8(char *p, str_octets v) {
    *reinterpret_cast<str_pair_u *>(p) = (str_pair_u)v[0];
}

STR_SSE2 static inline str_quads str_load4(const char *p) {
    return str_quads{*reinterpret_cast<const str_word_u *>(p), 0, 0, 0};
}

STR_SSE2 static inline void str_store4(char *p, str_quads v) {
    *reinterpret_cast<str_word_u *>(p) = v[0];
}
