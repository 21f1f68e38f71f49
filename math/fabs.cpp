#include "math/x87.h"

double fabs(double x) { return _math_double(_math_bits(x) & ~math_sign); }
