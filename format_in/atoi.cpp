// The shorthands atoi, atol, atoll and atof: strtol, strtoll and strtod without an end
// position.
#include <stdlib.h>

int atoi(const char *s) {
    return static_cast<int>(strtol(s, nullptr, 10));
}

long atol(const char *s) {
    return strtol(s, nullptr, 10);
}

double atof(const char *s) {
    return strtod(s, nullptr);
}

long long atoll(const char *s) {
    return strtoll(s, nullptr, 10);
}
