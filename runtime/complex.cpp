// Complex multiplication and division, which compilers call for z * w and z / w on complex
// float, double and long double unless told to ignore infinities and NaN (-ffast-math,
// -fcx-limited-range). The results follow the example algorithms of ISO C 1999 Annex G: the
// textbook formula, then, when both parts came out NaN, the infinity that an infinite operand
// or a zero divisor means is recovered. float and double are computed in the x87's extended
// format, whose range holds every product and sum of squares of theirs, so that they need none
// of the Annex's scaling and round once; long double divides with its divisor scaled by a power
// of two, as the Annex does, so that the sum of squares neither overflows nor underflows.

using u64 = unsigned long long;

// The x87 extended format: 64 bits of significand with its leading bit, then sign and exponent.
struct extended {
    u64 significand;
    unsigned short sign_exponent;
};
static_assert(sizeof(long double) == 12 && __LDBL_MANT_DIG__ == 64);

static inline bool is_nan(long double x) {
    return __builtin_isnan(x);
}

static inline bool is_inf(long double x) {
    return __builtin_isinf(x);
}

static inline bool is_finite(long double x) {
    return !is_nan(x) && !is_inf(x);
}

// 1 for an infinity and 0 otherwise, with x's sign: an infinite part as a direction.
static inline long double unit_if_inf(long double x) {
    return __builtin_copysignl(is_inf(x) ? 1 : 0, x);
}

// A NaN part as a zero of its sign, so that the other operand's infinity decides.
static inline long double zero_if_nan(long double x) {
    return is_nan(x) ? __builtin_copysignl(0, x) : x;
}

// 2 to the n, for n within the normal exponents (-16382 to 16383).
static inline long double power_of_two(int n) {
    extended e = {1ull << 63, static_cast<unsigned short>(16383 + n)};
    long double x;
    __builtin_memcpy(&x, &e, 10);
    return x;
}

// The exponent of a finite non-zero value, as logb gives it (subnormals included).
static inline int exponent_of(long double x) {
    extended e;
    __builtin_memcpy(&e, &x, 10);
    int biased = e.sign_exponent & 0x7fff;
    if (biased) return biased - 16383;
    // A subnormal: its significand has leading zeros below the least normal exponent.
    return -16382 - __builtin_clzll(e.significand);
}

// x times 2 to the n, n within twice the normal exponents, in two steps that stay normal.
static inline long double scale(long double x, int n) {
    int half = n / 2;
    return x * power_of_two(half) * power_of_two(n - half);
}

using complex_float = __complex__ float;
using complex_double = __complex__ double;
using complex_long_double = __complex__ long double;

// The parts of one result, rounded once to the result's type on the way out (the stores round:
// the x87 would hand back all 64 bits).
struct parts {
    long double x, y;
};

template <typename C, typename T> static inline C pack(parts p) {
    volatile T re = static_cast<T>(p.x), im = static_cast<T>(p.y);
    C r;
    __real__ r = re;
    __imag__ r = im;
    return r;
}

static inline parts multiply(long double a, long double b, long double c, long double d) {
    long double ac = a * c, bd = b * d, ad = a * d, bc = b * c;
    long double x = ac - bd, y = ad + bc;
    if (is_nan(x) && is_nan(y)) {
        bool again = false;
        if (is_inf(a) || is_inf(b)) {
            a = unit_if_inf(a);
            b = unit_if_inf(b);
            c = zero_if_nan(c);
            d = zero_if_nan(d);
            again = true;
        }
        if (is_inf(c) || is_inf(d)) {
            c = unit_if_inf(c);
            d = unit_if_inf(d);
            a = zero_if_nan(a);
            b = zero_if_nan(b);
            again = true;
        }
        // Finite operands whose products overflowed (long double only).
        if (!again && (is_inf(ac) || is_inf(bd) || is_inf(ad) || is_inf(bc))) {
            a = zero_if_nan(a);
            b = zero_if_nan(b);
            c = zero_if_nan(c);
            d = zero_if_nan(d);
            again = true;
        }
        if (again) {
            x = __builtin_infl() * (a * c - b * d);
            y = __builtin_infl() * (a * d + b * c);
        }
    }
    return {x, y};
}

// scaled: the divisor is brought near 1 first (long double, whose squares can leave the range).
static inline parts divide(long double a, long double b, long double c, long double d,
                           bool scaled) {
    long double fc = __builtin_fabsl(c), fd = __builtin_fabsl(d);
    long double largest = fc > fd || is_nan(fd) ? fc : fd;
    int shift = 0;
    if (scaled && is_finite(largest) && largest != 0) {
        shift = exponent_of(largest);
        c = scale(c, -shift);
        d = scale(d, -shift);
    }
    long double denom = c * c + d * d;
    long double x = (a * c + b * d) / denom, y = (b * c - a * d) / denom;
    if (shift) {
        x = scale(x, -shift);
        y = scale(y, -shift);
    }
    if (is_nan(x) && is_nan(y)) {
        if (denom == 0 && (!is_nan(a) || !is_nan(b))) {
            long double inf = __builtin_copysignl(__builtin_infl(), c);
            x = inf * a;
            y = inf * b;
        } else if ((is_inf(a) || is_inf(b)) && is_finite(c) && is_finite(d)) {
            a = unit_if_inf(a);
            b = unit_if_inf(b);
            x = __builtin_infl() * (a * c + b * d);
            y = __builtin_infl() * (b * c - a * d);
        } else if ((is_inf(c) || is_inf(d)) && is_finite(a) && is_finite(b)) {
            c = unit_if_inf(c);
            d = unit_if_inf(d);
            x = 0 * (a * c + b * d);
            y = 0 * (b * c - a * d);
        }
    }
    return {x, y};
}

extern "C" {
complex_float __mulsc3(float a, float b, float c, float d) {
    return pack<complex_float, float>(multiply(a, b, c, d));
}
complex_double __muldc3(double a, double b, double c, double d) {
    return pack<complex_double, double>(multiply(a, b, c, d));
}
complex_long_double __mulxc3(long double a, long double b, long double c, long double d) {
    return pack<complex_long_double, long double>(multiply(a, b, c, d));
}
complex_float __divsc3(float a, float b, float c, float d) {
    return pack<complex_float, float>(divide(a, b, c, d, false));
}
complex_double __divdc3(double a, double b, double c, double d) {
    return pack<complex_double, double>(divide(a, b, c, d, false));
}
complex_long_double __divxc3(long double a, long double b, long double c, long double d) {
    return pack<complex_long_double, long double>(divide(a, b, c, d, true));
}
}
