// log and log10 (_math_log_scaled).
#include "math/x87.h"

double log(double x) {
    return _math_round(_math_log_scaled(x, _math_ln2));
}

double log10(double x) {
    return _math_round(_math_log_scaled(x, _math_lg2));
}

float logf(float x) {
    return _math_round_float(_math_log_scaled(x, _math_ln2));
}

float log10f(float x) {
    return _math_round_float(_math_log_scaled(x, _math_lg2));
}

long double logl(long double x) {
    return _math_log_scaled(x, _math_ln2);
}

long double log10l(long double x) {
    return _math_log_scaled(x, _math_lg2);
}
