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
