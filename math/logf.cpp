// logf and log10f, as log and log10 (_math_log_scaled), rounded to float.
#include "math/x87.h"

float logf(float x) {
    return _math_round_float(_math_log_scaled(x, _math_ln2));
}

float log10f(float x) {
    return _math_round_float(_math_log_scaled(x, _math_lg2));
}
