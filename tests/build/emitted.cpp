// C++ code for which the compilers emit calls of their own: virtual and pure virtual
// functions, static objects and their destructors, function-local statics, every form of new
// and delete, array new with a count known only at run time, over-aligned objects, copies of
// large objects, 64-bit and complex arithmetic as in tests/build/emitted.c. Only compiled.
#include <cstring>
#include <new>

struct Base {
    virtual ~Base() {}
    virtual int f() = 0;
};
struct Derived : Base {
    int f() override { return 1; }
};
struct Object {
    Object() : x(1) {}
    ~Object() { x = 0; }
    int x;
};
struct alignas(64) Aligned {
    char c[64];
};
struct Big {
    int a[100];
};

static Object global;

int local() {
    static Object s;
    return s.x;
}

int objects(unsigned n, const Big &b) {
    int *ints = new int[n];
    Object *objs = new Object[n];
    Base *base = new Derived;
    Aligned *aligned = new Aligned;
    Aligned *alignedn = new Aligned[n];
    int *nothrow = new (std::nothrow) int(3);
    Big *copy = new Big(b);
    int r = base->f() + objs[0].x + *nothrow + copy->a[5] + ints[0];
    delete[] ints;
    delete[] objs;
    delete base;
    delete aligned;
    delete[] alignedn;
    delete nothrow;
    delete copy;
    return r;
}

long long arithmetic(long long a, long long b, unsigned long long c) {
    return a / b + a % b + static_cast<long long>(c / 7) +
           static_cast<long long>(static_cast<double>(c));
}

_Complex double complexes(_Complex double a, _Complex double b) {
    return a * b / b;
}

int main() {
    Big b;
    std::memset(&b, 0, sizeof b);
    return local() + global.x + objects(3, b);
}
