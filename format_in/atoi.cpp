// The shorthands atoi, atol and atof: strtol and strtod without an end position.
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
