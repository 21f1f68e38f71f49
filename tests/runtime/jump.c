/* setjmp and longjmp, and the register routines beneath them. */
#include <setjmp.h>
#include <velt/runtime.h>
#include "check.h"

static jmp_buf env;

static void unwind(int depth, int val) {
    if (depth < 0) return;
    if (depth == 0) longjmp(env, val);
    unwind(depth - 1, val);
}

/* The value setjmp delivers after a longjmp from ten calls down, and the stack pointer after
   each of its two returns. */
static int jump_from_depth(int val, unsigned long sp[2]) {
    volatile int returns = 0;
    unsigned long here;
    int r = setjmp(env);
    __asm__ volatile("mov %%esp, %0" : "=r"(here));
    sp[returns != 0] = here;
    if (returns++ == 0) {
        if (r != 0) return -1000;
        unwind(10, val);
        return -2000;
    }
    return r;
}

static void test_setjmp(void) {
    static const struct {
        int val, delivered;
    } cases[] = {{5, 5}, {0, 1}, {-3, -3}, {1, 1}, {0x7fffffff, 0x7fffffff}};
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        unsigned long sp[2] = {1, 2};
        CHECK_INT_CASE("longjmp value", jump_from_depth(cases[i].val, sp), cases[i].delivered);
        CHECK_INT_CASE("stack pointer after both returns", sp[1], sp[0]);
    }
}

/* Calls _rt_save_regs with known values in ebx, esi, edi and ebp, lets it return, clobbers
   them, and resumes through _rt_restore_regs. out[0..3] receive the four registers at the
   second return, out[4] and out[5] the stack pointer after the first and the second return,
   out[6] and out[7] the two results, out[8] the number of returns. */
static void save_restore(int *buf, unsigned long *out) {
    __asm__ volatile("push %%ebx\n"
                     "push %%esi\n"
                     "push %%edi\n"
                     "push %%ebp\n"
                     "movl $0, 32(%%edx)\n"
                     "mov $0x11111111, %%ebx\n"
                     "mov $0x22222222, %%esi\n"
                     "mov $0x33333333, %%edi\n"
                     "mov $0x44444444, %%ebp\n"
                     "push %%ecx\n"
                     "call _rt_save_regs\n"
                     "add $4, %%esp\n"
                     "incl 32(%%edx)\n"
                     "cmpl $1, 32(%%edx)\n"
                     "jne 1f\n"
                     "mov %%esp, 16(%%edx)\n"
                     "mov %%eax, 24(%%edx)\n"
                     "xor %%ebx, %%ebx\n"
                     "xor %%esi, %%esi\n"
                     "xor %%edi, %%edi\n"
                     "xor %%ebp, %%ebp\n"
                     "push %%ecx\n"
                     "push %%ecx\n"
                     "call _rt_restore_regs\n"
                     "1:\n"
                     "mov %%esp, 20(%%edx)\n"
                     "mov %%eax, 28(%%edx)\n"
                     "mov %%ebx, 0(%%edx)\n"
                     "mov %%esi, 4(%%edx)\n"
                     "mov %%edi, 8(%%edx)\n"
                     "mov %%ebp, 12(%%edx)\n"
                     "pop %%ebp\n"
                     "pop %%edi\n"
                     "pop %%esi\n"
                     "pop %%ebx\n"
                     :
                     : "c"(buf), "d"(out)
                     : "eax", "memory", "cc");
}

static void test_register_routines(void) {
    static const int word15[] = {0, 0x77, -1};
    unsigned i, w;
    for (i = 0; i < sizeof word15 / sizeof word15[0]; ++i) {
        jmp_buf b;
        unsigned long out[9];
        for (w = 0; w < 16; ++w) b[w] = (int)(0x5a000000 + w);
        b[15] = word15[i];
        save_restore(b, out);
        CHECK_INT_CASE("returns", out[8], 2);
        CHECK_INT_CASE("first result", out[6], 0);
        CHECK_INT_CASE("word 15 delivered unaltered", out[7], word15[i]);
        CHECK_INT_CASE("ebx", out[0], 0x11111111);
        CHECK_INT_CASE("esi", out[1], 0x22222222);
        CHECK_INT_CASE("edi", out[2], 0x33333333);
        CHECK_INT_CASE("ebp", out[3], 0x44444444);
        CHECK_INT_CASE("stack pointer", out[5], out[4]);
        CHECK_INT_CASE("word 0 holds ebx", b[0], 0x11111111);
        CHECK_INT_CASE("word 1 holds ecx (the buffer)", b[1], (long)b);
        CHECK_INT_CASE("word 2 holds edx", b[2], (long)out);
        CHECK_INT_CASE("word 3 holds edi", b[3], 0x33333333);
        CHECK_INT_CASE("word 4 holds esi", b[4], 0x22222222);
        CHECK_INT_CASE("word 5: four bytes below the return-address slot", b[5], out[4] - 12);
        CHECK_INT_CASE("word 6 holds ebp", b[6], 0x44444444);
        for (w = 8; w < 15; ++w) CHECK_INT_CASE("reserved word untouched", b[w], 0x5a000000 + w);
    }
}

int main(void) {
    test_setjmp();
    test_register_routines();
    return check_done();
}
