// Static objects in a program that registers nothing with atexit, so that its exit has no atexit
// table: the destructors must still run, newest first, with stdout still open.
#include <cstdio>

namespace {

struct noisy {
    const char *name;
    explicit noisy(const char *n) : name(n) { std::printf("%s+\n", name); }
    ~noisy() { std::printf("%s-\n", name); }
};

noisy first("g1");
noisy second("g2");

void local() {
    static noisy l("l1");
}

} // namespace

int main() {
    std::puts("main");
    local();
    local();
    return 0;
}
