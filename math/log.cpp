// log and log10 (_math_log_scaled).
#include "math/x87.h"

double log(double x) {
    return _math_round(_math_log_scaled(x, _math_ln2));
}

double log10(double x) {
    return _math_round(_math_log_scaled(x, _math_lg2));
}
