// __builtin_powi and its relatives: a floating value raised to an int power, which compilers
// call for in place of pow when they may. Squaring and multiplying, as the bits of the power
// say; a negative power is the reciprocal of the positive one.
template <typename T> static inline T powi(T x, int m) {
    unsigned int n = m < 0 ? 0u - static_cast<unsigned int>(m) : static_cast<unsigned int>(m);
    T y = n % 2 ? x : 1;
    while (n >>= 1) {
        x = x * x;
        if (n % 2) y = y * x;
    }
    return m < 0 ? 1 / y : y;
}

extern "C" {
float __powisf2(float x, int m) {
    return powi(x, m);
}
double __powidf2(double x, int m) {
    return powi(x, m);
}
long double __powixf2(long double x, int m) {
    return powi(x, m);
}
}
