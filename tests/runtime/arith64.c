/* A C99 program's 64-bit division links against velt alone, and gives the exact quotients and
   remainders (truncated toward zero, the remainder with the dividend's sign). */
#include "check.h"

static const struct {
    long long a, b, q, r;
} signed_cases[] = {
    {7LL, -2LL, -3LL, 1LL},
    {-7LL, 2LL, -3LL, -1LL},
    {-7LL, -2LL, 3LL, -1LL},
    {9223372036854775807LL, 3LL, 3074457345618258602LL, 1LL},
    {(-9223372036854775807LL - 1), 7LL, -1317624576693539401LL, -1LL},
    {(-9223372036854775807LL - 1), (-9223372036854775807LL - 1), 1LL, 0LL},
    {1LL, (-9223372036854775807LL - 1), 0LL, 1LL},
    {123456789012345678LL, 1000000007LL, 123456788LL, 148148162LL},
    {-1099511627776LL, 8589934597LL, -127LL, -8589933957LL},
    {1000000000000000000LL, -1000000000LL, -1000000000LL, 0LL},
    {5LL, 1000000000000LL, 0LL, 5LL},
    {(-9223372036854775807LL - 1), 1LL, (-9223372036854775807LL - 1), 0LL},
    {8261657684473197624LL, -781476659248LL, -10571854LL, 538495591832LL},
    {661906188132091940LL, -156734370059LL, -4223108LL, 16060968568LL},
    {-7637925360916934440LL, -792772914021LL, 9634442LL, -701610623158LL},
    {-5145132153672312116LL, 172370673325LL, -29849231LL, -107968849041LL},
};

static const struct {
    unsigned long long a, b, q, r;
} unsigned_cases[] = {
    {18446744073709551615ULL, 1ULL, 18446744073709551615ULL, 0ULL},
    {18446744073709551615ULL, 18446744073709551615ULL, 1ULL, 0ULL},
    {18446744073709551615ULL, 4294967296ULL, 4294967295ULL, 4294967295ULL},
    {18446744073709551615ULL, 4294967297ULL, 4294967295ULL, 0ULL},
    {9223372036854775808ULL, 3ULL, 3074457345618258602ULL, 2ULL},
    {10000000000000000000ULL, 7ULL, 1428571428571428571ULL, 3ULL},
    {12345ULL, 1099511627776ULL, 0ULL, 12345ULL},
    {18446744073709551614ULL, 9223372036854775807ULL, 2ULL, 0ULL},
    {18446744069414584320ULL, 4294967295ULL, 4294967296ULL, 0ULL},
    {1311768467463790320ULL, 4294967297ULL, 305419896ULL, 2290649208ULL},
    {3465608723044488519ULL, 205251953942919978ULL, 16ULL, 181577459957768871ULL},
    {10410757471710933047ULL, 6910828ULL, 1506441409294ULL, 2497615ULL},
    {14337340360533389438ULL, 32579740114ULL, 440069205ULL, 29458800068ULL},
    {6670017245504332848ULL, 101201431262248ULL, 65908ULL, 33313872091664ULL},
};

/* check.h compares longs: a 64-bit value is checked as its two halves. */
static void check64(const char *what, unsigned long long got, unsigned long long want) {
    CHECK_INT_CASE(what, (unsigned long)(got >> 32), (unsigned long)(want >> 32));
    CHECK_INT_CASE(what, (unsigned long)got, (unsigned long)want);
}

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof signed_cases / sizeof signed_cases[0]; ++i) {
        /* volatile keeps the compiler from folding the divisions */
        volatile long long a = signed_cases[i].a, b = signed_cases[i].b;
        long long q = a / b, r = a % b;
        check64("signed quotient", (unsigned long long)q, (unsigned long long)signed_cases[i].q);
        check64("signed remainder", (unsigned long long)r, (unsigned long long)signed_cases[i].r);
    }
    for (i = 0; i < sizeof unsigned_cases / sizeof unsigned_cases[0]; ++i) {
        volatile unsigned long long a = unsigned_cases[i].a, b = unsigned_cases[i].b;
        unsigned long long q = a / b, r = a % b;
        check64("unsigned quotient", q, unsigned_cases[i].q);
        check64("unsigned remainder", r, unsigned_cases[i].r);
    }
    {
        /* the bit counts that 32-bit code calls routines for */
        static const struct {
            unsigned long long v;
            int popcount, ctz, clz, ffs, clrsb, parity;
        } bits[] = {
            {0xF0F0F0F00F0F0F0FULL, 32, 0, 0, 1, 3, 0},
            {0x0000000100000000ULL, 1, 32, 31, 33, 30, 1},
            {0x8000000000000000ULL, 1, 63, 0, 64, 0, 1},
            {0xFFFFFFFFFFFFFFFFULL, 64, 0, 0, 1, 63, 0},
            {0x0000000000000006ULL, 2, 1, 61, 2, 60, 0},
            {0xFFFFFFFF7FFFFFFFULL, 63, 0, 0, 1, 31, 1},
        };
        static const struct {
            int v, clrsb, ffs;
        } words[] = {{0, 31, 0}, {-1, 31, 1}, {1, 30, 1}, {0x40000000, 0, 31}, {-8, 28, 4}};
        for (i = 0; i < sizeof bits / sizeof bits[0]; ++i) {
            volatile unsigned long long v = bits[i].v;
            CHECK_INT_CASE("popcountll", __builtin_popcountll(v), bits[i].popcount);
            CHECK_INT_CASE("ctzll", __builtin_ctzll(v), bits[i].ctz);
            CHECK_INT_CASE("clzll", __builtin_clzll(v), bits[i].clz);
            CHECK_INT_CASE("ffsll", __builtin_ffsll((long long)v), bits[i].ffs);
            CHECK_INT_CASE("clrsbll", __builtin_clrsbll((long long)v), bits[i].clrsb);
            CHECK_INT_CASE("parityll", __builtin_parityll(v), bits[i].parity);
        }
        CHECK_INT(__builtin_ffsll(0), 0);
        CHECK_INT(__builtin_clrsbll(0), 63);
        for (i = 0; i < sizeof words / sizeof words[0]; ++i) {
            volatile int v = words[i].v;
            CHECK_INT_CASE("clrsb", __builtin_clrsb(v), words[i].clrsb);
            CHECK_INT_CASE("ffs", __builtin_ffs(v), words[i].ffs);
            CHECK_INT_CASE("popcount", __builtin_popcount((unsigned)v),
                           __builtin_popcountll((unsigned long long)(unsigned)v));
        }
    }
    return check_done();
}
