// The stream layer's long scans and copies: the search for the carriage returns of text input
// and the copy of long runs into a stream's buffer, 128 bytes a round, and fputs' one pass over
// its string, in 16-byte blocks where the processor has SSE2 (asked at start-up,
// velt/strings.h); memchr and memcpy, and strlen, on the older ones. Every load is of an aligned
// block that holds a byte of the area, or lies within the page of one, so it never reaches into
// a page the area does not touch.
#include <string.h>
#include "stream.h"
#include "strings/word.h"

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

// The string's end and, on a line-buffered stream, its newlines, 16 bytes at a time, each block
// stored at cur as it is read; the bytes before the end of a page one at a time where a block
// would reach into the next page, which the string reaches only when no NUL came first. The
// buffer's room, its last two bytes, or a newline leave the string to fputs' general path.
template <bool lines> STR_SSE2 [[gnu::noinline]] bool put_string_sse2(FILE *f, const char *s) {
    char *cur = f->cur;
    size_t room = f->buf_end - cur, page = str_page - (str_address(s) & (str_page - 1)), i = 0;
    str_vector nl = str_splat('\n');
    for (;;) {
        if (i + 16 > room) return false;
        if (i + 16 > page) {
            for (; i < page; ++i) {
                char c = s[i];
                cur[i] = c;
                if (!c) goto found;
                if (lines && c == '\n') return false;
            }
            page += str_page;
            continue;
        }
        str_vector v = str_load_u(s + i);
        str_store_u(cur + i, v);
        unsigned ends = str_zeros(v), nls = lines ? str_mask(str_same(v, nl)) : 0;
        if (ends) {
            unsigned k = __builtin_ctz(ends);
            if (lines && (nls & ((1u << k) - 1))) return false;
            i += k;
            goto found;
        }
        if (lines && nls) return false;
        i += 16;
    }
found:
    if (i > room - 2) return false;
    f->cur = cur + i;
    f->quick_bin = 0;
    return true;
}

// fputs' common case: a writing stream, fully or line buffered and not repositioned, whose
// buffer takes the whole string short of its last two bytes, where the writers would only copy
// it (on a line-buffered stream, a string without a newline). The end of the string is found as
// it is copied. False, with nothing changed but bytes of the buffer past cur, which hold
// nothing, when the string is empty or any of that does not hold.
bool put_string(FILE *f, const char *s) {
    if (!*s || !f->writing || f->repositioned || f->buf_mode == _IONBF || _str_simd != 1)
        return false;
    return f->buf_mode == _IOLBF ? put_string_sse2<true>(f, s) : put_string_sse2<false>(f, s);
}

} // namespace

// fputs of a program that reads, in place of the weak one of fputs.cpp, which a program that
// only writes (a hello world) keeps: the same writes, with the common case in one pass.
int fputs(const char *s, FILE *stream) {
    if (put_string(stream, s)) return 0;
    size_t n = strlen(s);
    return _io_write_bytes(stream, s, n) == n ? 0 : EOF;
}

const char *_io_find_cr(const char *p, size_t n) {
    if (__builtin_expect(_str_simd == 1, 1)) return find_cr_sse2(p, n);
    return static_cast<const char *>(memchr(p, '\r', n));
}

void _io_copy_run(char *d, const char *s, size_t n) {
    if (n >= 128 && __builtin_expect(_str_simd == 1, 1)) return copy_run_sse2(d, s, n);
    _io_copy(d, s, n);
}
