// The operators new and delete over malloc and free. malloc's blocks are aligned to 16 bytes;
// a stricter alignment is had by asking for that many bytes more and keeping malloc's own
// pointer in the word below the aligned one.
#include <new>
#include <stdlib.h>
#include <string.h>
#include <velt/runtime.h>

namespace {

constexpr std::size_t heap_alignment = 16;
// Null until a program installs one, and then a failed malloc is final.
std::new_handler handler;

// Retries malloc for as long as a handler is installed. The handler is read afresh each round, so
// one that can free nothing more may install another or clear itself; one that returns without
// doing either keeps the loop going.
void *allocate(std::size_t n) {
    for (;;) {
        if (void *p = malloc(n)) return p;
        std::new_handler h = handler;
        if (!h) return nullptr;
        h();
    }
}

void *allocate(std::size_t n, std::align_val_t al) {
    auto align = static_cast<std::size_t>(al);
    if (align <= heap_alignment) return allocate(n);
    std::size_t total;
    // Without this check a huge request would wrap to a tiny block: 0xfffffff0 bytes aligned to 32
    // would ask malloc for 16. The handler is not called here.
    if (__builtin_add_overflow(n, align, &total)) return nullptr;
    auto base = static_cast<char *>(allocate(total));
    if (!base) return nullptr;
    // base is a multiple of 16 and align at least 32, so p lies 16 to align bytes above base.
    auto p =
        reinterpret_cast<char *>((reinterpret_cast<unsigned long>(base) + align) & ~(align - 1));
    // The mask needs a power of two. With base 0x1010 and align 64, p is 0x1040 and the word at
    // 0x103c holds 0x1010 for release.
    reinterpret_cast<char **>(p)[-1] = base;
    return p;
}

// The alignment must be the one given to new: it alone tells whether a saved pointer lies below p.
// Null is tested first, as it has no such word.
void release(void *p, std::align_val_t al) {
    if (p && static_cast<std::size_t>(al) > heap_alignment) p = static_cast<char **>(p)[-1];
    free(p);
}

[[noreturn, gnu::cold]] void out_of_memory(std::size_t n) {
    static const char prefix[] = "operator new: no room for ";
    // Ten digits at most for a 32-bit size and six characters of " bytes" make the 16; the
    // terminating null is already counted in sizeof prefix.
    char message[sizeof prefix + 16];
    memcpy(message, prefix, sizeof prefix - 1);
    char *m = message + sizeof prefix - 1;
    char digits[10];
    int k = 0;
    // Digits come out lowest first and are copied back in reverse; a size of 0 still gives one
    // digit.
    do digits[k++] = static_cast<char>('0' + n % 10);
    while (n /= 10);
    while (k) *m++ = digits[--k];
    memcpy(m, " bytes", sizeof " bytes");
    _rt_fail(message);
}

// Here n is the size the caller asked for, without the alignment padding, so the message reports
// that.
void *must(void *p, std::size_t n) {
    if (!p) out_of_memory(n);
    return p;
}

} // namespace

const std::nothrow_t std::nothrow{};

std::new_handler std::set_new_handler(std::new_handler h) noexcept {
    std::new_handler old = handler;
    handler = h;
    return old;
}

std::new_handler std::get_new_handler() noexcept {
    return handler;
}

void *operator new(std::size_t n) {
    return must(allocate(n), n);
}
void *operator new[](std::size_t n) {
    return must(allocate(n), n);
}
// The nothrow forms still run the handler through allocate, but hand back null where the plain
// forms end the process.
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    return allocate(n);
}
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept {
    return allocate(n);
}
void *operator new(std::size_t n, std::align_val_t al) {
    return must(allocate(n, al), n);
}
void *operator new[](std::size_t n, std::align_val_t al) {
    return must(allocate(n, al), n);
}
void *operator new(std::size_t n, std::align_val_t al, const std::nothrow_t &) noexcept {
    return allocate(n, al);
}
void *operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t &) noexcept {
    return allocate(n, al);
}

void operator delete(void *p) noexcept {
    free(p);
}
void operator delete[](void *p) noexcept {
    free(p);
}
// The size is ignored, since free needs only the pointer.
void operator delete(void *p, std::size_t) noexcept {
    free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
    free(p);
}
void operator delete(void *p, std::align_val_t al) noexcept {
    release(p, al);
}
void operator delete[](void *p, std::align_val_t al) noexcept {
    release(p, al);
}
void operator delete(void *p, std::size_t, std::align_val_t al) noexcept {
    release(p, al);
}
void operator delete[](void *p, std::size_t, std::align_val_t al) noexcept {
    release(p, al);
}
void operator delete(void *p, std::align_val_t al, const std::nothrow_t &) noexcept {
    release(p, al);
}
void operator delete[](void *p, std::align_val_t al, const std::nothrow_t &) noexcept {
    release(p, al);
}
