// logl and log10l, as log and log10 (_math_log_scaled), on the 80-bit argument.
#include "math/x87.h"

long double logl(long double x) {
    return _math_log_scaled(x, _math_ln2);
}

long double log10l(long double x) {
    return _math_log_scaled(x, _math_lg2);
}
