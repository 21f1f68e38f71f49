// __builtin_powi and its relatives: a floating value raised to an int power, which compilers
// call for in place of pow when they may. Squaring and multiplying as the bits of the power
// say, in the x87's extended format, with one rounding to the result's type at the end; a
// negative power is the reciprocal of the positive one.
template <typename T> static inline T powi(T base, int m) {
    unsigned int n = m < 0 ? 0u - static_cast<unsigned int>(m) : static_cast<unsigned int>(m);
    long double x = base;
    long double y = n % 2 ? x : 1;
    while (n >>= 1) {
        x = x * x;
        if (n % 2) y = y * x;
    }
    // The store rounds: the x87 would hand back all 64 bits and the range of the extended
    // format, so that 2 to the 1024th came back as no double at all.
    volatile T result = static_cast<T>(m < 0 ? 1 / y : y);
    return result;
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
