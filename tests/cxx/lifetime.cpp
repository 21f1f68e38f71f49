// The lifetime of static objects under velt-c++, one scenario per run (the first argument);
// lifetime.py checks what each writes and its status. Everything is written to stdout, so the
// order of the lines is the order of the events.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *scenario = "";
std::FILE *log; // opened by main, never closed: the shutdown closes it after the destructors

struct global {
    const char *name;
    explicit global(const char *n) : name(n) { std::printf("%s+\n", name); }
    ~global();
};

void late() {
    std::puts("late");
}

global::~global() {
    // The last destructor writes without a newline: the shutdown after it still flushes.
    std::printf(std::strcmp(name, "g1") == 0 ? "%s-" : "%s-\n", name);
    if (log) std::fprintf(log, "%s gone\n", name);
    if (std::strcmp(scenario, "exit") == 0 && std::strcmp(name, "g2") == 0) std::exit(4);
    if (std::strcmp(scenario, "during") == 0 && std::strcmp(name, "g2") == 0) std::atexit(late);
}

global g1("g1");
global g2("g2");

struct local {
    const char *name;
    explicit local(const char *n) : name(n) { std::printf("%s+\n", name); }
    ~local() { std::printf("%s-\n", name); }
};

void first_local() {
    static local l("l1");
}
void second_local() {
    static local l("l2");
}
void never_reached() {
    static local l("never");
}

void a1() {
    std::puts("a1");
    if (std::strcmp(scenario, "during") == 0) second_local();
}
void a2() {
    std::puts("a2");
}

// 100 function-local statics, each of its own type, and 32 atexit functions.
template <int N> struct numbered {
    ~numbered() { std::printf("d%d ", N); }
};
template <int N> void touch() {
    static numbered<N> object;
}
template <int N> void registered() {
    std::printf("a%d ", N);
}
template <int N> struct table {
    static void fill(void (**touches)(), void (**functions)()) {
        table<N - 1>::fill(touches, functions);
        touches[N - 1] = touch<N - 1>;
        functions[N - 1] = registered<N - 1>;
    }
};
template <> struct table<0> {
    static void fill(void (**)(), void (**)()) {}
};

int many() {
    void (*touches[100])();
    void (*functions[100])();
    table<100>::fill(touches, functions);
    int accepted = 0;
    // After every third static an atexit function, until the 32 slots are taken.
    for (int i = 0; i < 100; ++i) {
        touches[i]();
        touches[i]();
        if (i % 3 == 2 && i / 3 < 32) accepted += std::atexit(functions[i / 3]) == 0;
    }
    std::printf("accepted %d, then %d\n", accepted, std::atexit(late));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1) scenario = argv[1];
    std::puts("main");
    if (std::strcmp(scenario, "order") == 0) {
        log = std::fopen("order.log", "w");
        std::atexit(a1);
        first_local();
        first_local();
        std::atexit(a2);
        second_local();
        first_local();
        if (argc > 2) never_reached();
        return 0;
    }
    if (std::strcmp(scenario, "exit") == 0) {
        std::atexit(a1);
        return 0;
    }
    if (std::strcmp(scenario, "during") == 0) {
        std::atexit(a1);
        return 0;
    }
    if (std::strcmp(scenario, "many") == 0) return many();
    std::puts("unknown scenario");
    return 100;
}
