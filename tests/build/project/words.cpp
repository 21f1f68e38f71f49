// The project's library, in C++.
#include <cctype>

extern "C" int words(const char *s) {
    int n = 0;
    for (bool in = false; *s; ++s) {
        bool letter = !std::isspace(static_cast<unsigned char>(*s));
        n += letter && !in;
        in = letter;
    }
    return n;
}
