// The routines that i386 code generation calls for 64-bit division and bit counts; velt links
// no compiler library, so it carries them. Nothing here may use 64-bit division itself, nor a
// builtin that the compiler would turn back into a call of the routine being defined.
#include <velt/types.h>

using u32 = unsigned int;
using u64 = unsigned long long;
using i64 = long long;

static inline int leading_zeros(u64 x) {
    u32 high = x >> 32;
    return high ? __builtin_clz(high) : 32 + __builtin_clz(static_cast<u32>(x));
}

static u64 udivmod(u64 n, u64 d, u64 *rem) {
    if ((d >> 32) == 0) {
        // Two hardware divisions: the high word first, then the remainder and the low word,
        // which cannot overflow because that remainder is below the divisor.
        u32 dl = static_cast<u32>(d);
        u32 nh = static_cast<u32>(n >> 32);
        u32 qh = nh / dl;
        u32 r = nh % dl;
        u32 ql;
        asm("divl %4" : "=a"(ql), "=d"(r) : "a"(static_cast<u32>(n)), "d"(r), "rm"(dl));
        if (rem) *rem = r;
        return (static_cast<u64>(qh) << 32) | ql;
    }
    // A divisor of 2^32 or more leaves a quotient below 2^32: shift and subtract.
    u64 q = 0;
    if (n >= d) {
        int shift = leading_zeros(d) - leading_zeros(n);
        d <<= shift;
        for (int i = 0; i <= shift; ++i) {
            q <<= 1;
            if (n >= d) {
                n -= d;
                q |= 1;
            }
            d >>= 1;
        }
    }
    if (rem) *rem = n;
    return q;
}

static inline u64 magnitude(i64 x) {
    return x < 0 ? 0 - static_cast<u64>(x) : x;
}

extern "C" {

u64 __udivmoddi4(u64 n, u64 d, u64 *rem) {
    return udivmod(n, d, rem);
}

u64 __udivdi3(u64 n, u64 d) {
    return udivmod(n, d, nullptr);
}

u64 __umoddi3(u64 n, u64 d) {
    u64 r;
    udivmod(n, d, &r);
    return r;
}

// Quotients truncate toward zero; a remainder takes the sign of the dividend.
i64 __divmoddi4(i64 a, i64 b, i64 *rem) {
    u64 r;
    u64 q = udivmod(magnitude(a), magnitude(b), &r);
    if (rem) *rem = static_cast<i64>(a < 0 ? 0 - r : r);
    return static_cast<i64>((a < 0) != (b < 0) ? 0 - q : q);
}

i64 __divdi3(i64 a, i64 b) {
    return __divmoddi4(a, b, nullptr);
}

i64 __moddi3(i64 a, i64 b) {
    i64 r;
    __divmoddi4(a, b, &r);
    return r;
}

int __popcountsi2(u32 x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

int __popcountdi2(u64 x) {
    return __popcountsi2(static_cast<u32>(x)) + __popcountsi2(static_cast<u32>(x >> 32));
}

// The 32-bit counts below use only bsf and bsr, which the compiler emits inline.
int __ctzdi2(u64 x) {
    u32 low = static_cast<u32>(x);
    return low ? __builtin_ctz(low) : 32 + __builtin_ctz(static_cast<u32>(x >> 32));
}

int __clzdi2(u64 x) {
    return leading_zeros(x);
}

int __ffsdi2(i64 v) {
    u64 x = static_cast<u64>(v);
    return x ? __ctzdi2(x) + 1 : 0;
}

// Leading bits equal to the sign bit, not counting the sign bit itself.
int __clrsbsi2(int v) {
    u32 x = static_cast<u32>(v);
    if (v < 0) x = ~x;
    return x ? __builtin_clz(x) - 1 : 31;
}

int __clrsbdi2(i64 v) {
    u64 x = static_cast<u64>(v);
    if (v < 0) x = ~x;
    return x ? leading_zeros(x) - 1 : 63;
}

int __paritysi2(u32 x) {
    return __popcountsi2(x) & 1;
}

int __paritydi2(u64 x) {
    return __popcountsi2(static_cast<u32>(x) ^ static_cast<u32>(x >> 32)) & 1;
}
}
