// The stream layer's long scans and copies: the search for the carriage returns of text input
// and the copy of long runs into a stream's buffer, 128 bytes a round. Runs of 256 bytes or more
// take AVX2 where the processor has it and the kernel keeps its 32-byte registers (asked at the
// first such run, so that a program that never has one never asks; _io_wide, velt/streams.h);
// the others take SSE2 where the processor has it (asked at start-up, velt/strings.h), memchr and
// memcpy on the older ones.
// Every load of the scans is of an aligned block that holds a byte of the area, so it never
// reaches into a page the area does not touch.
#include <string.h>
#include "stream.h"
#include "strings/word.h"

int _io_wide = -1;

namespace {

STR_SSE2 inline unsigned crs(const unsigned char *p, str_vector cr) {
    return str_mask(str_same(str_load(p), cr));
}

// Eight blocks at once: whether any of the 128 bytes at p is a carriage return.
STR_SSE2 inline bool crs_in_round(const unsigned char *p, str_vector cr) {
    str_vector a = str_same(str_load(p), cr) | str_same(str_load(p + 16), cr);
    str_vector b = str_same(str_load(p + 32), cr) | str_same(str_load(p + 48), cr);
    str_vector c = str_same(str_load(p + 64), cr) | str_same(str_load(p + 80), cr);
    str_vector d = str_same(str_load(p + 96), cr) | str_same(str_load(p + 112), cr);
    return str_mask((a | b) | (c | d));
}

// The aligned block that holds s, its lanes before s shifted out; then whole rounds while they
// lie below the last block of the area, and blocks from where a round found one.
STR_SSE2 [[gnu::noinline]] const char *find_cr_sse2(const char *s, size_t n) {
    str_vector cr = str_splat('\r');
    const unsigned char *p = str_block(s);
    unsigned long end = str_address(s) + n, skip = str_address(s) & 15;
    unsigned m = crs(p, cr) >> skip << skip;
    if (!m) {
        p += 16;
        if (end - str_address(p) > 128)
            for (unsigned long last = end - 128; str_address(p) < last; p += 128)
                if (crs_in_round(p, cr)) break;
        for (; !m; p += 16) {
            if (str_address(p) >= end) return nullptr;
            m = crs(p, cr);
        }
        p -= 16;
    }
    const char *at = reinterpret_cast<const char *>(p) + __builtin_ctz(m);
    return str_address(at) < end ? at : nullptr;
}

// Unaligned loads, stores aligned on d: the first 16 bytes and the last 16 are stored apart,
// over the blocks on either side. n is at least 128.
STR_SSE2 [[gnu::noinline]] void copy_run_sse2(char *d, const char *s, size_t n) {
    str_vector head = str_load_u(s), tail = str_load_u(s + n - 16);
    unsigned long to = (str_address(d) + 16) & ~15ul, stop = str_address(d) + n - 16;
    unsigned long k = str_address(s) - str_address(d);
    for (; stop - to >= 128; to += 128) {
        auto *v = reinterpret_cast<str_vector *>(to);
        const char *from = reinterpret_cast<const char *>(to + k);
        str_vector a = str_load_u(from), b = str_load_u(from + 16);
        str_vector c = str_load_u(from + 32), e = str_load_u(from + 48);
        v[0] = a;
        v[1] = b;
        v[2] = c;
        v[3] = e;
        a = str_load_u(from + 64), b = str_load_u(from + 80);
        c = str_load_u(from + 96), e = str_load_u(from + 112);
        v[4] = a;
        v[5] = b;
        v[6] = c;
        v[7] = e;
    }
    for (; to < stop; to += 16)
        *reinterpret_cast<str_vector *>(to) = str_load_u(reinterpret_cast<const char *>(to + k));
    str_store_u(d, head);
    str_store_u(reinterpret_cast<char *>(stop), tail);
}

// The same two with 32-byte blocks.
using io_wide = unsigned char __attribute__((__vector_size__(32), __may_alias__));
typedef io_wide io_wide_u __attribute__((__aligned__(1)));
using io_wide_chars = char __attribute__((__vector_size__(32)));
#define IO_AVX2 [[gnu::target("avx2")]]

IO_AVX2 inline unsigned wide_crs(const unsigned char *p, io_wide cr) {
    return __builtin_ia32_pmovmskb256((io_wide_chars)(*reinterpret_cast<const io_wide *>(p) == cr));
}

IO_AVX2 inline io_wide wide_load_u(const void *p) {
    return *static_cast<const io_wide_u *>(p);
}

IO_AVX2 inline void wide_store_u(void *p, io_wide v) {
    *static_cast<io_wide_u *>(p) = v;
}

IO_AVX2 [[gnu::noinline]] const char *find_cr_avx2(const char *s, size_t n) {
    io_wide cr = io_wide{} + static_cast<unsigned char>('\r');
    auto p = reinterpret_cast<const unsigned char *>(str_address(s) & ~31ul);
    unsigned long end = str_address(s) + n, skip = str_address(s) & 31;
    unsigned m = wide_crs(p, cr) >> skip << skip;
    if (!m) {
        p += 32;
        if (end - str_address(p) > 128)
            for (unsigned long last = end - 128; str_address(p) < last; p += 128) {
                auto v = reinterpret_cast<const io_wide *>(p);
                io_wide a = (io_wide)(v[0] == cr) | (io_wide)(v[1] == cr);
                io_wide b = (io_wide)(v[2] == cr) | (io_wide)(v[3] == cr);
                if (__builtin_ia32_pmovmskb256((io_wide_chars)(a | b))) break;
            }
        for (; !m; p += 32) {
            if (str_address(p) >= end) return nullptr;
            m = wide_crs(p, cr);
        }
        p -= 32;
    }
    const char *at = reinterpret_cast<const char *>(p) + __builtin_ctz(m);
    return str_address(at) < end ? at : nullptr;
}

// n is at least 256.
IO_AVX2 [[gnu::noinline]] void copy_run_avx2(char *d, const char *s, size_t n) {
    io_wide head = wide_load_u(s), tail = wide_load_u(s + n - 32);
    unsigned long to = (str_address(d) + 32) & ~31ul, stop = str_address(d) + n - 32;
    unsigned long k = str_address(s) - str_address(d);
    for (; stop - to >= 128; to += 128) {
        auto *v = reinterpret_cast<io_wide *>(to);
        const char *from = reinterpret_cast<const char *>(to + k);
        io_wide a = wide_load_u(from), b = wide_load_u(from + 32);
        io_wide c = wide_load_u(from + 64), e = wide_load_u(from + 96);
        v[0] = a;
        v[1] = b;
        v[2] = c;
        v[3] = e;
    }
    for (; to < stop; to += 32)
        *reinterpret_cast<io_wide *>(to) = wide_load_u(reinterpret_cast<const char *>(to + k));
    wide_store_u(d, head);
    wide_store_u(reinterpret_cast<char *>(stop), tail);
}

// AVX2 needs the processor's word for it (leaf 7) and the kernel's for the registers (XCR0,
// readable when the processor says OSXSAVE).
[[gnu::noinline]] bool ask_wide() {
    unsigned a = 1, b, c, d, lo = 0, hi;
    asm("cpuid" : "+a"(a), "=b"(b), "=c"(c), "=d"(d));
    bool osxsave_avx = (c >> 27 & 1) && (c >> 28 & 1);
    if (osxsave_avx) asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    b = 0;
    if ((lo & 6) == 6) {
        a = 7;
        c = 0;
        asm("cpuid" : "+a"(a), "=b"(b), "+c"(c), "=d"(d));
    }
    _io_wide = b >> 5 & 1;
    return _io_wide;
}

inline bool wide() {
    return _io_wide < 0 ? ask_wide() : _io_wide;
}

// The string's end and, on a line-buffered stream, its newlines, 16 bytes at a time, each block
// stored at cur as it is read; a block that would reach into the next page or past the buffer's
// room, the buffer's last two bytes, or a newline leave the string to fputs' general path.
template <bool lines> STR_SSE2 [[gnu::noinline]] bool put_string_sse2(FILE *f, const char *s) {
    char *cur = f->cur;
    size_t room = f->buf_end - cur, page = str_page - (str_address(s) & (str_page - 1));
    size_t stop = room < page ? room : page;
    str_vector nl = str_splat('\n');
    for (size_t i = 0; i + 16 <= stop; i += 16) {
        str_vector v = str_load_u(s + i);
        str_store_u(cur + i, v);
        unsigned ends = str_zeros(v), nls = lines ? str_mask(str_same(v, nl)) : 0;
        if (ends) {
            unsigned k = __builtin_ctz(ends);
            if ((lines && (nls & ((1u << k) - 1))) || i + k > room - 2) return false;
            f->cur = cur + i + k;
            f->quick_bin = 0;
            return true;
        }
        if (lines && nls) return false;
    }
    return false;
}

} // namespace

// fputs' common case: a writing stream, fully or line buffered and not repositioned, whose
// buffer takes the whole string short of its last two bytes, where the writers would only copy
// it (on a line-buffered stream, a string without a newline). The end of the string is found as
// it is copied. False, with nothing changed but bytes of the buffer past cur, which hold
// nothing, when the string is empty or any of that does not hold.
bool _io_put_string(FILE *f, const char *s) {
    if (!*s || !f->writing || f->repositioned || f->buf_mode == _IONBF || _str_simd != 1)
        return false;
    return f->buf_mode == _IOLBF ? put_string_sse2<true>(f, s) : put_string_sse2<false>(f, s);
}

const char *_io_find_cr(const char *p, size_t n) {
    if (n >= 256 && wide()) return find_cr_avx2(p, n);
    if (__builtin_expect(_str_simd == 1, 1)) return find_cr_sse2(p, n);
    return static_cast<const char *>(memchr(p, '\r', n));
}

void _io_copy_run(char *d, const char *s, size_t n) {
    if (n >= 256 && wide()) return copy_run_avx2(d, s, n);
    if (n >= 128 && __builtin_expect(_str_simd == 1, 1)) return copy_run_sse2(d, s, n);
    _io_copy(d, s, n);
}
