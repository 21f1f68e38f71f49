/* The headers of ISO C 1999 as a C99 program sees them: every type of <stdint.h> is the
   compiler's own type of that width (so that format checks and other code built for i386 Linux
   agree with velt), the limits are those of the types and usable in #if, the constant macros
   have the promoted types, the format macros of <inttypes.h> match their types (checked by the
   compiler's format checks of printf and scanf) and velt's printf, and <limits.h>, <float.h>,
   <stdarg.h>, <stdbool.h> and <iso646.h> have what C99 added to them. */
/* The format checks see the declared printf, not the inline choice of an entry. */
#define _VELT_NO_FORMAT_CHOICE
#include <float.h>
#include <inttypes.h>
#include <iso646.h>
#include <limits.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include "check.h"

#define SAME_TYPE(a, b) __builtin_types_compatible_p(a, b)

static void types(void) {
    static const struct {
        const char *what;
        int same;
    } cases[] = {
        {"int8_t", SAME_TYPE(int8_t, __INT8_TYPE__)},
        {"int16_t", SAME_TYPE(int16_t, __INT16_TYPE__)},
        {"int32_t", SAME_TYPE(int32_t, __INT32_TYPE__)},
        {"int64_t", SAME_TYPE(int64_t, __INT64_TYPE__)},
        {"uint8_t", SAME_TYPE(uint8_t, __UINT8_TYPE__)},
        {"uint16_t", SAME_TYPE(uint16_t, __UINT16_TYPE__)},
        {"uint32_t", SAME_TYPE(uint32_t, __UINT32_TYPE__)},
        {"uint64_t", SAME_TYPE(uint64_t, __UINT64_TYPE__)},
        {"int_least8_t", SAME_TYPE(int_least8_t, __INT_LEAST8_TYPE__)},
        {"int_least16_t", SAME_TYPE(int_least16_t, __INT_LEAST16_TYPE__)},
        {"int_least32_t", SAME_TYPE(int_least32_t, __INT_LEAST32_TYPE__)},
        {"int_least64_t", SAME_TYPE(int_least64_t, __INT_LEAST64_TYPE__)},
        {"uint_least8_t", SAME_TYPE(uint_least8_t, __UINT_LEAST8_TYPE__)},
        {"uint_least16_t", SAME_TYPE(uint_least16_t, __UINT_LEAST16_TYPE__)},
        {"uint_least32_t", SAME_TYPE(uint_least32_t, __UINT_LEAST32_TYPE__)},
        {"uint_least64_t", SAME_TYPE(uint_least64_t, __UINT_LEAST64_TYPE__)},
        {"int_fast8_t", SAME_TYPE(int_fast8_t, __INT_FAST8_TYPE__)},
        /* clang's own fast 16-bit type is short; velt's is gcc's, int, with both. */
        {"int_fast16_t", SAME_TYPE(int_fast16_t, int)},
        {"int_fast32_t", SAME_TYPE(int_fast32_t, __INT_FAST32_TYPE__)},
        {"int_fast64_t", SAME_TYPE(int_fast64_t, __INT_FAST64_TYPE__)},
        {"uint_fast8_t", SAME_TYPE(uint_fast8_t, __UINT_FAST8_TYPE__)},
        {"uint_fast16_t", SAME_TYPE(uint_fast16_t, unsigned int)},
        {"uint_fast32_t", SAME_TYPE(uint_fast32_t, __UINT_FAST32_TYPE__)},
        {"uint_fast64_t", SAME_TYPE(uint_fast64_t, __UINT_FAST64_TYPE__)},
        {"intptr_t", SAME_TYPE(intptr_t, __INTPTR_TYPE__)},
        {"uintptr_t", SAME_TYPE(uintptr_t, __UINTPTR_TYPE__)},
        {"intmax_t", SAME_TYPE(intmax_t, __INTMAX_TYPE__)},
        {"uintmax_t", SAME_TYPE(uintmax_t, __UINTMAX_TYPE__)},
        {"intmax_t of imaxdiv_t", SAME_TYPE(__typeof__(((imaxdiv_t *)0)->rem), intmax_t)},
        {"int_fast16_t is gcc's", sizeof(int_fast16_t) == 4},
#ifndef __clang__
        {"gcc's int_fast16_t", SAME_TYPE(int_fast16_t, __INT_FAST16_TYPE__)},
        {"gcc's uint_fast16_t", SAME_TYPE(uint_fast16_t, __UINT_FAST16_TYPE__)},
#endif
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        CHECK_INT_CASE(cases[i].what, cases[i].same, 1);
}

/* A limit as the compiler has it, as a text of its value and its type, so that one table holds
   limits of every width and both signs. */
#define LIMIT(m, compiler, type)                                                                   \
    {                                                                                              \
#m, (long long)(m), (long long)(compiler), (unsigned long long)(m),                        \
            (unsigned long long)(compiler), SAME_TYPE(__typeof__(m), type)                         \
    }

static void limits(void) {
    static const struct {
        const char *what;
        long long got, want;
        unsigned long long ugot, uwant;
        int type_ok;
    } cases[] = {
        LIMIT(INT8_MIN, -__INT8_MAX__ - 1, int),
        LIMIT(INT8_MAX, __INT8_MAX__, int),
        LIMIT(UINT8_MAX, __UINT8_MAX__, int),
        LIMIT(INT16_MIN, -__INT16_MAX__ - 1, int),
        LIMIT(INT16_MAX, __INT16_MAX__, int),
        LIMIT(UINT16_MAX, __UINT16_MAX__, int),
        LIMIT(INT32_MIN, -__INT32_MAX__ - 1, int),
        LIMIT(INT32_MAX, __INT32_MAX__, int),
        LIMIT(UINT32_MAX, __UINT32_MAX__, unsigned int),
        LIMIT(INT64_MIN, -__INT64_MAX__ - 1, long long),
        LIMIT(INT64_MAX, __INT64_MAX__, long long),
        LIMIT(UINT64_MAX, __UINT64_MAX__, unsigned long long),
        LIMIT(INT_LEAST8_MIN, -__INT_LEAST8_MAX__ - 1, int),
        LIMIT(INT_LEAST8_MAX, __INT_LEAST8_MAX__, int),
        LIMIT(UINT_LEAST8_MAX, __UINT_LEAST8_MAX__, int),
        LIMIT(INT_LEAST16_MIN, -__INT_LEAST16_MAX__ - 1, int),
        LIMIT(INT_LEAST16_MAX, __INT_LEAST16_MAX__, int),
        LIMIT(UINT_LEAST16_MAX, __UINT_LEAST16_MAX__, int),
        LIMIT(INT_LEAST32_MIN, -__INT_LEAST32_MAX__ - 1, int),
        LIMIT(INT_LEAST32_MAX, __INT_LEAST32_MAX__, int),
        LIMIT(UINT_LEAST32_MAX, __UINT_LEAST32_MAX__, unsigned int),
        LIMIT(INT_LEAST64_MIN, -__INT_LEAST64_MAX__ - 1, long long),
        LIMIT(INT_LEAST64_MAX, __INT_LEAST64_MAX__, long long),
        LIMIT(UINT_LEAST64_MAX, __UINT_LEAST64_MAX__, unsigned long long),
        LIMIT(INT_FAST8_MIN, -__INT_FAST8_MAX__ - 1, int),
        LIMIT(INT_FAST8_MAX, __INT_FAST8_MAX__, int),
        LIMIT(UINT_FAST8_MAX, __UINT_FAST8_MAX__, int),
        LIMIT(INT_FAST16_MIN, -2147483647 - 1, int),
        LIMIT(INT_FAST16_MAX, 2147483647, int),
        LIMIT(UINT_FAST16_MAX, 4294967295U, unsigned int),
        LIMIT(INT_FAST32_MIN, -__INT_FAST32_MAX__ - 1, int),
        LIMIT(INT_FAST32_MAX, __INT_FAST32_MAX__, int),
        LIMIT(UINT_FAST32_MAX, __UINT_FAST32_MAX__, unsigned int),
        LIMIT(INT_FAST64_MIN, -__INT_FAST64_MAX__ - 1, long long),
        LIMIT(INT_FAST64_MAX, __INT_FAST64_MAX__, long long),
        LIMIT(UINT_FAST64_MAX, __UINT_FAST64_MAX__, unsigned long long),
        LIMIT(INTPTR_MIN, -__INTPTR_MAX__ - 1, int),
        LIMIT(INTPTR_MAX, __INTPTR_MAX__, int),
        LIMIT(UINTPTR_MAX, __UINTPTR_MAX__, unsigned int),
        LIMIT(INTMAX_MIN, -__INTMAX_MAX__ - 1, long long),
        LIMIT(INTMAX_MAX, __INTMAX_MAX__, long long),
        LIMIT(UINTMAX_MAX, __UINTMAX_MAX__, unsigned long long),
        LIMIT(PTRDIFF_MIN, -__PTRDIFF_MAX__ - 1, int),
        LIMIT(PTRDIFF_MAX, __PTRDIFF_MAX__, int),
        LIMIT(SIG_ATOMIC_MIN, -__SIG_ATOMIC_MAX__ - 1, int),
        LIMIT(SIG_ATOMIC_MAX, __SIG_ATOMIC_MAX__, int),
        LIMIT(SIZE_MAX, __SIZE_MAX__, unsigned int),
        LIMIT(WCHAR_MIN, -__WCHAR_MAX__ - 1, __typeof__(+(__WCHAR_TYPE__)0)),
        LIMIT(WCHAR_MAX, __WCHAR_MAX__, __typeof__(+(__WCHAR_TYPE__)0)),
        LIMIT(WINT_MIN, 0U, __WINT_TYPE__),
        LIMIT(WINT_MAX, __WINT_MAX__, __WINT_TYPE__),
        LIMIT(LLONG_MIN, -__LONG_LONG_MAX__ - 1, long long),
        LIMIT(LLONG_MAX, __LONG_LONG_MAX__, long long),
        LIMIT(ULLONG_MAX, __LONG_LONG_MAX__ * 2ULL + 1, unsigned long long),
        /* The constant macros: the 8- and 16-bit ones promote to int. */
        LIMIT(INT8_C(-128), -128, int),
        LIMIT(UINT8_C(255), 255, int),
        LIMIT(UINT16_C(65535), 65535, int),
        LIMIT(INT32_C(-5), -5, int),
        LIMIT(UINT32_C(4294967295), 4294967295U, unsigned int),
        LIMIT(INT64_C(-9223372036854775807), -__INT64_MAX__, long long),
        LIMIT(INT64_C(1), 1, long long),
        LIMIT(UINT64_C(1) << 63, 1ULL << 63, unsigned long long),
        LIMIT(INTMAX_C(1) << 62, 1LL << 62, long long),
        LIMIT(UINTMAX_C(18446744073709551615), __UINTMAX_MAX__, unsigned long long),
        LIMIT(DECIMAL_DIG, __DECIMAL_DIG__, int),
        LIMIT(FLT_EVAL_METHOD, __FLT_EVAL_METHOD__, int),
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CHECK_INT_CASE(cases[i].what, cases[i].got == cases[i].want, 1);
        CHECK_INT_CASE(cases[i].what, cases[i].ugot == cases[i].uwant, 1);
        CHECK_INT_CASE(cases[i].what, cases[i].type_ok, 1);
    }
    /* Each limit is the type's own: one past it wraps to the other end. */
    CHECK((int8_t)(INT8_MAX + 1) == INT8_MIN);
    CHECK((uint16_t)(UINT16_MAX + 1) == 0);
    CHECK((int32_t)((uint32_t)INT32_MAX + 1) == INT32_MIN);
    CHECK((uint64_t)(UINT64_MAX + 1) == 0);
    CHECK((int64_t)((uint64_t)INT64_MAX + 1) == INT64_MIN);
    CHECK((uintptr_t)(void *)&check_count == (size_t)(void *)&check_count);
    CHECK((size_t)-1 == SIZE_MAX);
}

/* Every limit can be used by the preprocessor. */
#if INT64_MAX != 9223372036854775807 || UINT64_MAX != 18446744073709551615u || INTMAX_MIN >= 0 ||  \
    UINT32_MAX != 4294967295 || SIZE_MAX != UINT32_MAX || PTRDIFF_MIN != -2147483647 - 1 ||        \
    LLONG_MAX != INT64_MAX || ULLONG_MAX != UINT64_MAX || UINT8_C(1) != 1 ||                       \
    INT64_C(1) << 40 != 1099511627776 || WINT_MIN != 0 || !(WCHAR_MAX > 0) || !true || false ||    \
    !__bool_true_false_are_defined
#error a limit is wrong in #if
#endif

/* Compiled only: the compiler checks every format macro against the type of its argument (a
   mismatch is an error under -Wall -Werror -Wsystem-headers, which the format check needs for a
   directive that comes from a system header's macro), also for the modifiers ll and hh. */
#define PRI_ROW(c, s)                                                                              \
    sprintf(buf,                                                                                   \
            "%" PRI##c##8 "%" PRI##c##16 "%" PRI##c##32 "%" PRI##c##64 "%" PRI##c##LEAST8          \
            "%" PRI##c##LEAST16 "%" PRI##c##LEAST32 "%" PRI##c##LEAST64 "%" PRI##c##FAST8          \
            "%" PRI##c##FAST16 "%" PRI##c##FAST32 "%" PRI##c##FAST64 "%" PRI##c##MAX               \
            "%" PRI##c##PTR,                                                                       \
            s##8, s##16, s##32, s##64, s##l8, s##l16, s##l32, s##l64, s##f8, s##f16, s##f32,       \
            s##f64, s##max, s##ptr)
#define SCN_ROW(c, s)                                                                              \
    sscanf(buf,                                                                                    \
           "%" SCN##c##8 "%" SCN##c##16 "%" SCN##c##32 "%" SCN##c##64 "%" SCN##c##LEAST8           \
           "%" SCN##c##LEAST16 "%" SCN##c##LEAST32 "%" SCN##c##LEAST64 "%" SCN##c##FAST8           \
           "%" SCN##c##FAST16 "%" SCN##c##FAST32 "%" SCN##c##FAST64 "%" SCN##c##MAX                \
           "%" SCN##c##PTR,                                                                        \
           &s##8, &s##16, &s##32, &s##64, &s##l8, &s##l16, &s##l32, &s##l64, &s##f8, &s##f16,      \
           &s##f32, &s##f64, &s##max, &s##ptr)

void formats_match_types(char *buf);
void formats_match_types(char *buf) {
    int8_t i8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    int_least8_t il8 = 0;
    int_least16_t il16 = 0;
    int_least32_t il32 = 0;
    int_least64_t il64 = 0;
    int_fast8_t if8 = 0;
    int_fast16_t if16 = 0;
    int_fast32_t if32 = 0;
    int_fast64_t if64 = 0;
    intmax_t imax = 0;
    intptr_t iptr = 0;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    uint_least8_t ul8 = 0;
    uint_least16_t ul16 = 0;
    uint_least32_t ul32 = 0;
    uint_least64_t ul64 = 0;
    uint_fast8_t uf8 = 0;
    uint_fast16_t uf16 = 0;
    uint_fast32_t uf32 = 0;
    uint_fast64_t uf64 = 0;
    uintmax_t umax = 0;
    uintptr_t uptr = 0;
    PRI_ROW(d, i);
    PRI_ROW(i, i);
    PRI_ROW(o, u);
    PRI_ROW(u, u);
    PRI_ROW(x, u);
    PRI_ROW(X, u);
    SCN_ROW(d, i);
    SCN_ROW(i, i);
    SCN_ROW(o, u);
    SCN_ROW(u, u);
    SCN_ROW(x, u);
}

/* What velt's printf and scanf already take: the macros of the types of 32 bits and less. */
static void printed(void) {
    char buf[100];
    int16_t s = -1;
    uint32_t x = 0;
    sprintf(buf,
            "%" PRId8 " %" PRIu16 " %" PRId32 " %" PRIx32 " %" PRIXPTR " %" PRIoFAST16
            " %" PRIiLEAST16,
            (int8_t)-128, (uint16_t)65535, INT32_MIN, UINT32_MAX, (uintptr_t)0xABCDEF01u,
            (uint_fast16_t)8, (int_least16_t)-7);
    CHECK_STR(buf, "-128 65535 -2147483648 ffffffff ABCDEF01 10 -7");
    CHECK_INT(sscanf("-2 ff", "%" SCNd16 " %" SCNx32, &s, &x), 2);
    CHECK_INT(s, -2);
    CHECK_INT(x, 255);
}

static int sum_twice(int n, ...) {
    va_list ap, again;
    int i, sum = 0;
    va_start(ap, n);
    for (i = 0; i < n / 2; ++i) sum += va_arg(ap, int);
    va_copy(again, ap);
    for (; i < n; ++i) sum += va_arg(ap, int);
    /* The copy resumes where the original was when it was copied. */
    for (i = n / 2; i < n; ++i) sum += 100 * va_arg(again, int);
    va_end(again);
    va_end(ap);
    return sum;
}

static void others(void) {
    bool b = 2;
    int x = 6;
    CHECK_INT(b, 1);
    CHECK_INT(sizeof(bool), sizeof(_Bool));
    CHECK_INT(true + true, 2);
    CHECK_INT(sum_twice(4, 1, 2, 3, 4), 1 + 2 + 3 + 4 + 300 + 400);
    CHECK((x bitand 3) == 2 and (x bitor 1) == 7 and (x xor 5) == 3 and compl x == -7);
    CHECK(not(x not_eq 6) or false);
    x and_eq 12;
    x or_eq 1;
    x xor_eq 8;
    CHECK_INT(x, 13);
}

int main(void) {
    types();
    limits();
    printed();
    others();
    return check_done();
}
