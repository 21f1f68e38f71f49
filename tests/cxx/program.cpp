// An ordinary small C++ program through velt-c++: classes with virtual functions, templates,
// references, lambdas, constexpr, operator overloading and the C library through std.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "check.h"

namespace {

constexpr int factorial(int n) {
    return n <= 1 ? 1 : n * factorial(n - 1);
}
static_assert(factorial(6) == 720, "constexpr evaluation");

template <typename T, int N> class stack {
    T items[N];
    int top = 0;

  public:
    bool push(const T &v) {
        if (top == N) return false;
        items[top++] = v;
        return true;
    }
    T &peek() { return items[top - 1]; }
    T pop() { return items[--top]; }
    int size() const { return top; }
};

struct shape {
    virtual ~shape() {}
    virtual int area() const = 0;
};
struct rectangle : shape {
    int w, h;
    rectangle(int w_, int h_) : w(w_), h(h_) {}
    int area() const override { return w * h; }
};
struct square final : rectangle {
    explicit square(int s) : rectangle(s, s) {}
};

struct money {
    long cents;
    money operator+(money o) const { return {cents + o.cents}; }
    bool operator==(const money &o) const { return cents == o.cents; }
};

template <typename F> int apply_all(int *v, int n, F f) {
    int changed = 0;
    for (int i = 0; i < n; ++i) {
        int before = v[i];
        f(v[i]);
        changed += v[i] != before;
    }
    return changed;
}

void bump(int &x) {
    ++x;
}

} // namespace

int main(int argc, char **) {
    stack<int, 4> s;
    CHECK(s.push(1) && s.push(2) && s.push(3) && s.push(4));
    CHECK(!s.push(5));
    s.peek() = 40;
    CHECK_INT(s.pop(), 40);
    CHECK_INT(s.size(), 3);

    // argc is not known to the compiler: the calls go through the table.
    rectangle r(3, argc + 3);
    square q(argc + 4);
    const shape *shapes[] = {&r, &q};
    int total = 0;
    for (const shape *sh : shapes) total += sh->area();
    CHECK_INT(total, 12 + 25);

    int values[] = {5, 1, 4};
    int step = argc;
    CHECK_INT(apply_all(values, 3, [step](int &v) { v *= step + 1; }), 3);
    CHECK_INT(values[0] + values[1] + values[2], 20);
    int captured = 0;
    auto count = [&captured](int) { ++captured; };
    for (int v : values) count(v);
    CHECK_INT(captured, 3);
    int ref = argc;
    int &alias = ref;
    bump(alias);
    CHECK_INT(ref, argc + 1);

    money m = money{150} + money{argc * 50L};
    CHECK(m == money{200});

    constexpr int table[] = {factorial(3), factorial(4)};
    volatile int index = 1;
    CHECK_INT(table[index], 24);

    char text[32];
    std::sprintf(text, "%d-%s", factorial(5), "x");
    CHECK_STR(text, "120-x");
    CHECK_INT(std::strlen(text), 5);
    CHECK(std::isdigit(text[0]) && !std::isalpha(text[0]) && std::toupper('x') == 'X');
    CHECK_INT(std::abs(-argc), argc);
    return check_done();
}
