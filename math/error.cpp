// The results of a failed maths function: errno and the value ISO C asks for. Kept apart, out
// of the functions' fast paths.
#include "math/x87.h"

double _math_domain() {
    errno = EDOM;
    return __builtin_nan("");
}

double _math_range(double r) {
    errno = ERANGE;
    return r;
}

double _math_overflow(bool negative) {
    return _math_range(negative ? -HUGE_VAL : HUGE_VAL);
}

double _math_underflow(bool negative) {
    return _math_range(negative ? -0.0 : 0.0);
}

// r rounds to 0 or an infinity: ERANGE unless r was one already (or a NaN).
double _math_check_edge(long double r, bool negative) {
    if (r - r != 0 || r == 0) return _math_round(r);
    return __builtin_fabsl(r) > 1 ? _math_overflow(negative) : _math_underflow(negative);
}
