/* The system-call stubs: each returns the kernel's result unchanged and touches no register
   but eax. */
#include <errno.h>
#include <velt/runtime.h>
#include "check.h"

#define O_RDONLY 0
#define O_RDWR 2
/* 0x241 is 0x200 + 0x40 + 1 in the Linux open flags: truncate, create, write only. The last part
   is why a read on such a descriptor must fail. */
#define O_CREATE_TRUNC 0x241
#define O_DIRECTORY 0x10000

/* The steps build on each other through relative names in the current directory. A leftover
   stub.tmp is merely truncated, but a leftover stubdir turns the first mkdir result from 0 into
   -17. */
static void test_files(void) {
    char buf[16];
    int fd, i;
    long t = 0;

    CHECK_INT(_sys_read(99, buf, 1), -9);
    /* The failed read reports -9 (EBADF) in its result alone. This holds only while nothing
       earlier in the process has set errno. */
    CHECK_INT(errno, 0);
    CHECK_INT(_sys_close(99), -9);

    fd = _sys_open("stub.tmp", O_CREATE_TRUNC, 0644);
    /* Descriptors 0 to 2 are expected to be open already, so the lowest free number is at least 3. */
    CHECK(fd >= 3);
    CHECK_INT(_sys_write(fd, "hello", 5), 5);
    CHECK_INT(_sys_read(fd, buf, 1), -9); /* opened write only */
    CHECK_INT(_sys_close(fd), 0);
    /* No open comes between the two closes, so the number cannot have been reused and the second
       close must find it free. */
    CHECK_INT(_sys_close(fd), -9);

    fd = _sys_open("stub.tmp", O_RDWR, 0);
    /* Whence 2 counts from the end, so offset 0 gives the file's length, 5. The read there returns
       0, which is end of file and not an error. From offset 1, a request for 16 bytes yields the 4
       that remain. */
    CHECK_INT(_sys_lseek(fd, 0, 2), 5);
    CHECK_INT(_sys_read(fd, buf, sizeof buf), 0);
    CHECK_INT(_sys_lseek(fd, 1, 0), 1);
    CHECK_INT(_sys_read(fd, buf, sizeof buf), 4);
    CHECK_MEM(buf, "ello", 4);
    CHECK_INT(_sys_lseek(fd, -1, 0), -22);

    /* TCGETS on a file fails and leaves the area alone */
    for (i = 0; i < (int)sizeof buf; ++i) buf[i] = (char)0xab;
    CHECK(_sys_ioctl(fd, 0x5401, buf) < 0);
    /* The cast matters where char is signed: 0xab would otherwise compare as -85. */
    CHECK_INT((unsigned char)buf[0], 0xab);
    CHECK_INT((unsigned char)buf[15], 0xab);
    _sys_close(fd);

    CHECK_INT(_sys_open("missing.tmp", O_RDONLY, 0), -2);
    CHECK_INT(_sys_rename("stub.tmp", "stub2.tmp"), 0);
    CHECK_INT(_sys_open("stub.tmp", O_RDONLY, 0), -2);
    CHECK_INT(_sys_unlink("stub2.tmp"), 0);
    CHECK_INT(_sys_unlink("stub2.tmp"), -2);

    CHECK_INT(_sys_mkdir("stubdir", 0755), 0);
    CHECK_INT(_sys_mkdir("stubdir", 0755), -17);
    CHECK_INT(_sys_chdir("stubdir"), 0);
    /* The descriptor's number is not fixed, so only its sign is compared. The path leads back to
       the directory just entered, which shows that chdir took effect. */
    CHECK_INT(_sys_open("../stubdir", O_RDONLY | O_DIRECTORY, 0) >= 0, 1);
    /* Going back up is needed before the rmdir below, whose relative name is looked up from the
       parent. */
    CHECK_INT(_sys_chdir(".."), 0);
    fd = _sys_open(".", O_RDONLY | O_DIRECTORY, 0);
    {
        static char entries[4096];
        int n = _sys_getdents(fd, entries, sizeof entries);
        CHECK(n > 0);
        _sys_close(fd);
    }
    CHECK_INT(_sys_rmdir("stubdir"), 0);
    CHECK_INT(_sys_rmdir("stubdir"), -2);

    CHECK(_sys_time(&t) > 1700000000L);
    /* The clock may tick between the calls: with t = 100, the first comparison can see 101 and
       fail, and the second then accepts 101. The null argument asks for the result alone. */
    CHECK(t == _sys_time(0) || t + 1 == _sys_time(0));
    {
        /* Starting at -1 makes a field the kernel did not fill show up as negative. */
        struct _rt_tms tms = {-1, -1, -1, -1};
        _sys_times(&tms);
        CHECK(tms.tms_utime >= 0 && tms.tms_stime >= 0);
        CHECK_INT(tms.tms_cutime, 0); /* no children */
        /* Address 1 is not mapped; the kernel answers -14 (EFAULT) and the process does not fault. */
        CHECK_INT(_sys_times((struct _rt_tms *)1), -14);
    }
}

/* mprotect takes only page-aligned addresses, so page is accepted and page + 1 gives -22 (EINVAL).
   The second 4096 bytes keep the range from page + 1 inside the array. */
static char page[8192] __attribute__((aligned(4096)));

static void test_mprotect(void) {
    /* Protection 3 is read plus write, so the store below must still succeed. */
    CHECK_INT(_sys_mprotect(page, 4096, 3), 0);
    CHECK_INT(_sys_mprotect(page + 1, 4096, 3), -22);
    page[0] = 1;
}

/* Every register but eax is as it was after a stub returns: a stub of one, two and three
   arguments is called with known values in all of them. The arguments are zeros, so each call
   fails harmlessly. */
#define STUB_REGISTERS(stub, pushes, pops)                                                      \
    __asm__ volatile("push %%ebx\n"                                                              \
                     "push %%esi\n"                                                              \
                     "push %%edi\n"                                                              \
                     "push %%ebp\n"                                                              \
                     "push %%eax\n"                                                              \
                     "mov $0x10101010, %%ebx\n"                                                  \
                     "mov $0x20202020, %%ecx\n"                                                  \
                     "mov $0x30303030, %%edx\n"                                                  \
                     "mov $0x40404040, %%esi\n"                                                  \
                     "mov $0x50505050, %%edi\n"                                                  \
                     "mov $0x60606060, %%ebp\n" pushes "call " stub "\n" pops                    \
                     "pop %%eax\n"                                                               \
                     "mov %%ebx, 0(%%eax)\n"                                                     \
                     "mov %%ecx, 4(%%eax)\n"                                                     \
                     "mov %%edx, 8(%%eax)\n"                                                     \
                     "mov %%esi, 12(%%eax)\n"                                                    \
                     "mov %%edi, 16(%%eax)\n"                                                    \
                     "mov %%ebp, 20(%%eax)\n"                                                    \
                     "pop %%ebp\n"                                                               \
                     "pop %%edi\n"                                                               \
                     "pop %%esi\n"                                                               \
                     "pop %%ebx\n"                                                               \
                     :                                                                           \
                     : "a"(r)                                                                    \
                     : "ecx", "edx", "memory", "cc")

/* r holds the registers in the order the macro stores them: ebx, ecx, edx, esi, edi, ebp. */
static void check_registers(const char *stub, const unsigned long *r) {
    static const unsigned long want[6] = {0x10101010, 0x20202020, 0x30303030,
                                          0x40404040, 0x50505050, 0x60606060};
    int i;
    for (i = 0; i < 6; ++i) CHECK_INT_CASE(stub, r[i], want[i]);
}

static void test_registers(void) {
    /* The macro names r itself, so its caller must have an array of that name with at least six
       elements. */
    unsigned long r[6];
    /* The pops must remove exactly what was pushed, 4 bytes an argument; otherwise the macro's pop
       into eax would not fetch the address of r. */
    STUB_REGISTERS("_sys_time", "push $0\n", "add $4, %%esp\n");
    check_registers("_sys_time", r);
    STUB_REGISTERS("_sys_rename", "push $0\npush $0\n", "add $8, %%esp\n");
    check_registers("_sys_rename", r);
    /* Arguments are pushed last to first, so -1 is the descriptor. A zero there would name
       descriptor 0, which may well be open. */
    STUB_REGISTERS("_sys_write", "push $0\npush $0\npush $-1\n", "add $12, %%esp\n");
    check_registers("_sys_write", r);
}

int main(void) {
    test_files();
    test_mprotect();
    test_registers();
    return check_done();
}
