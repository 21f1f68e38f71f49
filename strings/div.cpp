// abs, labs, llabs, imaxabs and the divisions. Arithmetic that would overflow wraps modulo 2^32
// (2^64 for long long), and no operand reaches the divide instruction that would fault on it.
#include <stdlib.h>

static_assert(sizeof(int) == sizeof(long), "int and long are both 32 bits");

template <typename T> static inline T negate(T j) {
    return static_cast<T>(0ull - static_cast<unsigned long long>(j));
}

template <typename T> static inline T magnitude(T j) {
    return j < 0 ? negate(j) : j;
}

// A zero denominator gives quot 0 and rem numer, and a denominator of -1 gives quot -numer
// (the most negative value stays itself) and rem 0: in both, quot * denom + rem == numer.
template <typename R, typename T> static inline R divide(T numer, T denom) {
    if (denom == 0) return {0, numer};
    if (denom == -1) return {negate(numer), 0};
    return {numer / denom, numer % denom};
}

int abs(int j) {
    return magnitude(j);
}

long labs(long j) {
    return magnitude(j);
}

div_t div(int numer, int denom) {
    return divide<div_t>(numer, denom);
}

ldiv_t ldiv(long numer, long denom) {
    return divide<ldiv_t>(numer, denom);
}

long long llabs(long long j) {
    return magnitude(j);
}

lldiv_t lldiv(long long numer, long long denom) {
    return divide<lldiv_t>(numer, denom);
}

// The greatest-width forms, which <inttypes.h> declares; intmax_t is long long.
using _util_intmax = __INTMAX_TYPE__;
struct _util_imaxdiv {
    _util_intmax quot, rem;
};
static_assert(sizeof(_util_intmax) == sizeof(long long), "intmax_t is 64 bits");

extern "C" _util_intmax imaxabs(_util_intmax j) {
    return magnitude(j);
}

extern "C" _util_imaxdiv imaxdiv(_util_intmax numer, _util_intmax denom) {
    return divide<_util_imaxdiv>(numer, denom);
}
