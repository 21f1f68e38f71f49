// velt's C++ headers: every name of the C library in std, and the C++ forms that differ from
// C (the classification functions as functions, abs and div of long and double).
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cinttypes>
#include <cstdbool>
#include <cstdint>
#include <new>
#include "check.h"

namespace {

// Each name must be declared in std; a missing one stops the build.
template <typename... F> constexpr bool declared(F *...) {
    return true;
}
static_assert(declared(
    // <cstdio>
    std::remove, std::rename, std::tmpfile, std::tmpnam, std::fclose, std::fflush, std::fopen,
    std::freopen, std::setbuf, std::setvbuf, std::fprintf, std::fscanf, std::printf, std::scanf,
    std::sprintf, std::sscanf, std::vfprintf, std::vprintf, std::vsprintf, std::fgetc, std::fgets,
    std::fputc, std::fputs, std::getc, std::getchar, std::putc, std::putchar, std::puts,
    std::ungetc, std::fread, std::fwrite, std::fgetpos, std::fseek, std::fsetpos, std::ftell,
    std::rewind, std::clearerr, std::feof, std::ferror, std::perror,
    // <cstdlib>
    std::atof, std::atoi, std::atol, std::strtod, std::strtol, std::strtoul, std::rand, std::srand,
    std::calloc, std::free, std::malloc, std::realloc, std::abort, std::atexit, std::exit,
    std::getenv, std::system, std::bsearch, std::qsort, std::labs, std::ldiv, std::mblen,
    std::mbtowc, std::wctomb, std::mbstowcs, std::wcstombs,
    // <cstring>
    std::memcpy, std::memmove, std::strcpy, std::strncpy, std::strcat, std::strncat, std::memcmp,
    std::strcmp, std::strcoll, std::strncmp, std::strxfrm, std::memchr, std::strchr, std::strcspn,
    std::strpbrk, std::strrchr, std::strspn, std::strstr, std::strtok, std::memset, std::strerror,
    std::strlen,
    // <cctype>
    std::isalnum, std::isalpha, std::iscntrl, std::isdigit, std::isgraph, std::islower,
    std::isprint, std::ispunct, std::isspace, std::isupper, std::isxdigit, std::tolower,
    std::toupper,
    // <ctime>, <clocale>, <csignal>, <csetjmp>
    std::clock, std::difftime, std::mktime, std::time, std::asctime, std::ctime, std::gmtime,
    std::localtime, std::strftime, std::setlocale, std::localeconv, std::signal, std::raise,
    std::longjmp,
    // <cinttypes>
    std::imaxabs, std::imaxdiv, std::strtoimax, std::strtoumax));

// <cmath>: its functions are overloaded, the double forms are named by their type.
using d1 = double (*)(double);
using d2 = double (*)(double, double);
static_assert(declared(
    d1(std::acos), d1(std::asin), d1(std::atan), d2(std::atan2), d1(std::cos), d1(std::sin),
    d1(std::tan), d1(std::cosh), d1(std::sinh), d1(std::tanh), d1(std::exp),
    static_cast<double (*)(double, int *)>(std::frexp),
    static_cast<double (*)(double, int)>(std::ldexp), d1(std::log), d1(std::log10),
    static_cast<double (*)(double, double *)>(std::modf), d2(std::pow), d1(std::sqrt),
    d1(std::ceil), d1(std::fabs), d1(std::floor), d2(std::fmod)));

// <cstdint>: the widths, and the limits of C++'s own wchar_t, which C's now is too.
static_assert(sizeof(std::int8_t) == 1 && sizeof(std::uint16_t) == 2 && sizeof(std::int32_t) == 4 &&
              sizeof(std::uint64_t) == 8 && sizeof(std::int_least16_t) == 2 &&
              sizeof(std::int_fast16_t) == 4 && sizeof(std::uint_fast64_t) == 8 &&
              sizeof(std::intptr_t) == sizeof(void *) && sizeof(std::uintptr_t) == 4 &&
              sizeof(std::intmax_t) == 8 && sizeof(std::uintmax_t) == 8 &&
              sizeof(std::imaxdiv_t) == 16);
static_assert(std::int64_t(-1) < 0 && std::uint_least8_t(-1) == UINT8_MAX &&
              INTMAX_MAX == LLONG_MAX && UINT64_C(1) << 63 == 9223372036854775808ULL);
static_assert(wchar_t(WCHAR_MAX) == WCHAR_MAX && wchar_t(WCHAR_MIN) == WCHAR_MIN &&
              wchar_t(WCHAR_MAX + 1ULL) == WCHAR_MIN && sizeof(WINT_MAX) == 4 && WINT_MIN == 0);
static_assert(__bool_true_false_are_defined && sizeof(PRId64) == 4 && sizeof(SCNd8) == 4);

std::FILE *file_type;
std::fpos_t position;
std::div_t int_division;
std::ldiv_t long_division;
std::clock_t ticks;
std::time_t seconds;
std::tm broken_down;
std::lconv *conventions;
std::sig_atomic_t flag;
std::jmp_buf jump;
std::ptrdiff_t difference;

int sum(int n, ...) {
    std::va_list ap;
    va_start(ap, n);
    int total = 0;
    while (n--) total += va_arg(ap, int);
    va_end(ap);
    return total;
}

int raised;
void handler(int sig) {
    raised = sig;
}

} // namespace

int main(int argc, char **) {
    (void)file_type, (void)position, (void)int_division, (void)long_division, (void)ticks;
    (void)seconds, (void)broken_down, (void)conventions, (void)flag, (void)difference;

    CHECK_INT(sizeof(std::size_t), 4);
    CHECK_INT(alignof(std::max_align_t), 16);
    std::nullptr_t none = nullptr;
    CHECK(none == nullptr);
    CHECK(std::isalpha('a') && !std::isalpha('1') && std::toupper('q') == 'Q');
    CHECK_INT(std::abs(-argc), argc);
    CHECK_INT(std::abs(-70000L * argc), 70000L * argc);
    CHECK(std::abs(-2.5 * argc) == 2.5 * argc);
    std::ldiv_t q = std::div(-7L * argc, 2L);
    CHECK(q.quot == -3 * argc && q.rem == -1);
    CHECK_INT(std::div(7 * argc, 2).quot, 3 * argc);
    CHECK(std::sqrt(16.0 * argc) == 4.0);
    CHECK_INT(std::strlen("four"), 4);
    CHECK_INT(sum(3, 1, 2, 3), 6);
    CHECK(std::signal(SIGINT, handler) == handler && std::raise(SIGINT) == 0);
    CHECK_INT(raised, SIGINT);
    volatile int jumped = 0;
    if (setjmp(jump) == 0)
        std::longjmp(jump, 5);
    else
        jumped = 1;
    CHECK_INT(jumped, 1);
    CHECK(std::strcmp(std::setlocale(LC_ALL, nullptr), "C") == 0);
    CHECK(INT_MAX == 2147483647 && DBL_DIG == 15 && errno == 0);
    assert(argc == 1);
    int storage = 0;
    int *p = std::launder(new (&storage) int(9));
    CHECK_INT(*p, 9);
    return check_done();
}
