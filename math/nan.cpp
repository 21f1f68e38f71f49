// nan: a quiet NaN. The text that ISO C lets an implementation read a payload from is not
// read: every NaN velt makes is the same one.
#include "math/x87.h"

double nan(const char *) {
    return __builtin_nan("");
}

float nanf(const char *) {
    return __builtin_nanf("");
}

long double nanl(const char *) {
    return __builtin_nanl("");
}
