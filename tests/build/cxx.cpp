// A C++ program through velt-c++: global objects are constructed before main and destroyed at
// exit, after the atexit functions registered later, with the streams still open.
#include <stdio.h>
#include <stdlib.h>

namespace {

struct announcer {
    const char *name;
    explicit announcer(const char *n) : name(n) {
        fputs(name, stdout);
        puts(" constructed");
    }
    ~announcer() {
        fputs(name, stdout);
        puts(" destroyed");
    }
};

announcer first("first");
announcer second("second");

template <typename T> T twice(T v) { return v + v; }

} // namespace

int main() {
    auto greet = [](const char *s) { return fputs(s, stdout); };
    greet("main ");
    puts(twice(21) == 42 ? "ok" : "wrong");
    atexit([] { puts("atexit"); });
    return 0;
}
