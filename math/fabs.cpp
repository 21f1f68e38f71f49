#include "math/x87.h"

double fabs(double x) {
    return _math_abs(x);
}
