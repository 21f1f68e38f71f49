// The operators new and delete, seen through the heap: every allocation takes its bytes from
// malloc's arena and every delete gives them back.
#include <cstdlib>
#include <new>
#include <velt/heap.h>
#include "check.h"

namespace {

// Every pointer is stored here, so that the compiler cannot leave out an allocation.
void *volatile seen;
template <typename T> T *keep(T *p) {
    seen = p;
    return p;
}

unsigned free_bytes() {
    return _heap_total_free(&_heap_main);
}

int alive;
struct counted {
    int value;
    counted() : value(7) { ++alive; }
    ~counted() { --alive; }
};

struct alignas(64) line {
    char bytes[64];
};
struct alignas(4096) page {
    char bytes[100];
};

bool aligned(const void *p, unsigned long a) {
    return reinterpret_cast<unsigned long>(p) % a == 0;
}

void *reserve;
int handler_calls;
void make_room() {
    ++handler_calls;
    std::free(reserve);
    reserve = nullptr;
    std::set_new_handler(nullptr);
}

} // namespace

int main() {
    // The heap is handed over at the first allocation; measure from there.
    std::free(keep(std::malloc(1)));
    const unsigned start = free_bytes();

    counted *one = keep(new counted);
    CHECK_INT(one->value, 7);
    CHECK_INT(alive, 1);
    CHECK(free_bytes() < start);
    delete one;
    CHECK_INT(alive, 0);
    CHECK_INT(free_bytes(), start);

    counted *many = keep(new counted[50]);
    CHECK_INT(alive, 50);
    CHECK(start - free_bytes() >= 50 * sizeof(counted));
    CHECK_INT(many[49].value, 7);
    delete[] many;
    CHECK_INT(alive, 0);
    CHECK_INT(free_bytes(), start);

    // A new of no bytes yields an object of its own.
    volatile std::size_t zero = 0;
    char *a = keep(new char[zero]);
    char *b = keep(new char[zero]);
    CHECK(a && b && a != b);
    delete[] a;
    delete[] b;
    CHECK_INT(free_bytes(), start);

    volatile std::size_t huge = 40000000;
    CHECK(keep(new (std::nothrow) char[huge]) == nullptr);
    CHECK(keep(new (std::nothrow) counted[huge / sizeof(counted)]) == nullptr);
    CHECK_INT(alive, 0);
    CHECK_INT(free_bytes(), start);

    counted *quiet = keep(new (std::nothrow) counted);
    CHECK(quiet && quiet->value == 7);
    delete quiet;
    CHECK_INT(free_bytes(), start);

    // Alignments beyond malloc's 16 bytes, for objects and arrays.
    line *l = keep(new line);
    page *pg = keep(new page);
    line *ls = keep(new line[3]);
    CHECK(aligned(l, 64));
    CHECK(aligned(pg, 4096));
    CHECK(aligned(ls, 64));
    CHECK(free_bytes() < start - 4096);
    delete l;
    delete pg;
    delete[] ls;
    CHECK_INT(free_bytes(), start);
    page *np = keep(new (std::nothrow) page);
    CHECK(np && aligned(np, 4096));
    delete np;
    CHECK_INT(free_bytes(), start);

    // The operators called by name, as a program or a container may call them, the sized
    // deletes included.
    void *raw = keep(::operator new(100));
    ::operator delete(raw, 100);
    raw = keep(::operator new[](100));
    ::operator delete[](raw, 100);
    raw = keep(::operator new(100, std::align_val_t(64)));
    CHECK(aligned(raw, 64));
    ::operator delete(raw, 100, std::align_val_t(64));
    raw = keep(::operator new[](100, std::align_val_t(4096)));
    CHECK(aligned(raw, 4096));
    ::operator delete[](raw, 100, std::align_val_t(4096));
    CHECK_INT(free_bytes(), start);

    // The handler is called when an allocation fails, and the allocation is tried again.
    reserve = keep(std::malloc(_heap_largest_free(&_heap_main) - 1000));
    CHECK(reserve != nullptr);
    CHECK(std::set_new_handler(make_room) == nullptr);
    CHECK(std::get_new_handler() == make_room);
    volatile std::size_t big = 20000000;
    char *room = keep(new char[big]);
    CHECK_INT(handler_calls, 1);
    CHECK(room != nullptr && reserve == nullptr);
    delete[] room;
    CHECK_INT(free_bytes(), start);

    alignas(counted) unsigned char place[sizeof(counted)];
    counted *placed = keep(new (place) counted);
    CHECK(static_cast<void *>(placed) == place);
    CHECK_INT(placed->value, 7);
    placed->~counted();
    CHECK_INT(free_bytes(), start);
    return check_done();
}
