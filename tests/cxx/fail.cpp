// Calls that a C++ program cannot go on from, one per run (the first argument); fail.py checks
// the message and the status of each. stdout holds a line without its newline, which the
// shutdown of abort must still write out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Outside the anonymous namespace, so that the compiler cannot know every class derived from
// base and turn the call into a call of derived's function.
struct base {
    base();
    virtual ~base() {}
    virtual void pure() = 0;
};
struct derived : base {
    void pure() override;
};
void derived::pure() {
    std::puts("derived");
}

// Seen from here, the object may be of any class: the call goes through the table, which in
// base's constructor is base's own.
base *volatile current;
__attribute__((noinline)) void call_pure() {
    current->pure();
}
base::base() {
    current = this;
    call_pure();
}

namespace {

struct deleted {
    virtual void gone() = delete;
    virtual void kept() {}
};

// 65 function-local statics with destructors: one more than the registry holds before it
// needs the heap.
template <int N> struct numbered {
    ~numbered() { std::printf("d%d ", N); }
};
template <int N> void touch() {
    static numbered<N> object;
}
template <int N> void touch_all() {
    touch_all<N - 1>();
    touch<N - 1>();
}
template <> void touch_all<0>() {}

int again();
struct recursive {
    recursive() { again(); }
};
int again() {
    static recursive r;
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    std::fputs("pending", stdout);
    if (std::strcmp(what, "large") == 0) {
        volatile std::size_t n = 40000000;
        char *volatile p = new char[n];
        return p != nullptr;
    }
    if (std::strcmp(what, "pure") == 0) {
        derived d;
        return 0;
    }
    if (std::strcmp(what, "deleted") == 0) {
        // The only way to reach a deleted function is its slot in the table.
        deleted object;
        void (**table)(deleted *);
        std::memcpy(&table, static_cast<void *>(&object), sizeof table);
        table[0](&object);
        return 0;
    }
    if (std::strcmp(what, "recursive") == 0) return again();
    if (std::strcmp(what, "registry") == 0) {
        // The heap full when the registry must grow: the process ends, loudly, and the
        // destructors registered so far still run.
        void *volatile block;
        while ((block = std::malloc(1000))) {
        }
        touch_all<65>();
        return 0;
    }
    return 100;
}
