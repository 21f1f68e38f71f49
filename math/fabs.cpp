#include "math/x87.h"

double fabs(double x) {
    return _math_abs(x);
}

float fabsf(float x) {
    return __builtin_fabsf(x);
}

long double fabsl(long double x) {
    return __builtin_fabsl(x);
}
