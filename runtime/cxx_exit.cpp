// The destructors of C++ static objects, registered the compiler's way: each object's
// constructor ends with __cxa_atexit(destructor, object, &__dso_handle). They share the order of
// registration with the atexit functions but not their 32 slots: the registry grows from a
// static block into the heap as far as the program needs.
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>

namespace {

struct registration {
    void (*func)(void *);
    void *arg;
    unsigned int order;
};

constexpr unsigned int first_block = 64;
registration first[first_block];
registration *list = first;
unsigned int capacity = first_block;
unsigned int count;

// Grows the list to twice its length. The heap being full ends the process with a message:
// quietly dropping a destructor is not an option, and the program that called can no more
// record the failure than the compiler's code that ignores the result.
void grow() {
    auto bigger = static_cast<registration *>(malloc(2 * capacity * sizeof(registration)));
    if (!bigger) _rt_fail("no room to register the destructor of a static object");
    memcpy(bigger, list, count * sizeof(registration));
    if (list != first) free(list);
    list = bigger;
    capacity *= 2;
}

} // namespace

// One program, one module: the address only tells the registrations of this executable apart
// from those of shared objects, which velt does not have.
extern "C" {
void *__dso_handle = &__dso_handle;

int __cxa_atexit(void (*func)(void *), void *arg, void *) {
    if (count == capacity) grow();
    list[count++] = {func, arg, ++_rt_exit_order};
    return 0;
}
}

int _rt_cxa_run_newest(unsigned int above) {
    if (count == 0 || list[count - 1].order <= above) return 0;
    registration r = list[--count];
    r.func(r.arg);
    return 1;
}
