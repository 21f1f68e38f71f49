// abs, labs, div and ldiv. Arithmetic that would overflow wraps modulo 2^32, and no operand
// reaches the divide instruction that would fault on it.
#include <stdlib.h>

static_assert(sizeof(int) == sizeof(long), "int and long are both 32 bits");

template <typename T> static inline T negate(T j) {
    return static_cast<T>(0ul - static_cast<unsigned long>(j));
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
