/* The rest of the layer: setenv and unsetenv under getenv, mkstemp, getpwuid, the clocks and
   sleeps, gmtime_r and localtime_r, sysconf, getrusage and times. The kernel's side of mkstemp
   and getpwuid (modes, flags, a planted link, the passwd file) is checked by kernel.py. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/times.h>
#include <time.h>
#include <unistd.h>
#include "check.h"

#define SENTINEL 12345

static void test_environment(void) {
    static const char *const bad[] = {"", "A=B", "=", "X="};
    char name[16];
    unsigned i;
    errno = SENTINEL;
    CHECK_INT(setenv("VELT_A", "1", 0), 0);
    CHECK_STR(getenv("VELT_A"), "1");
    CHECK_INT(setenv("VELT_A", "2", 0), 0); /* kept */
    CHECK_STR(getenv("VELT_A"), "1");
    CHECK_INT(setenv("VELT_A", "two=2", 1), 0);
    CHECK_STR(getenv("VELT_A"), "two=2");
    CHECK_INT(setenv("VELT_AB", "", 1), 0);
    CHECK_STR(getenv("VELT_AB"), "");
    CHECK_STR(getenv("VELT_A"), "two=2");
    CHECK_INT(errno, SENTINEL);
    /* Enough names to grow the array several times; every one stays. */
    for (i = 0; i < 300; ++i) {
        sprintf(name, "VELT_N%u", i);
        CHECK_INT(setenv(name, name + 5, 1), 0);
    }
    for (i = 0; i < 300; ++i) {
        sprintf(name, "VELT_N%u", i);
        CHECK_STR_CASE(name, getenv(name), name + 5);
    }
    CHECK_INT(unsetenv("VELT_A"), 0);
    CHECK(getenv("VELT_A") == NULL);
    CHECK_STR(getenv("VELT_AB"), ""); /* a longer name is another name */
    CHECK_INT(unsetenv("VELT_A"), 0); /* absent is no error */
    CHECK_STR(getenv("VELT_N299"), "N299");
    for (i = 0; i < sizeof bad / sizeof *bad; ++i) {
        errno = SENTINEL;
        CHECK_INT_CASE(bad[i], setenv(bad[i], "v", 1), -1);
        CHECK_INT_CASE(bad[i], errno, EINVAL);
        errno = SENTINEL;
        CHECK_INT_CASE(bad[i], unsetenv(bad[i]), -1);
        CHECK_INT_CASE(bad[i], errno, EINVAL);
    }
    CHECK_INT(setenv(NULL, "v", 1), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(unsetenv(NULL), -1);
    CHECK_INT(errno, EINVAL);
}

static void test_mkstemp(void) {
    static const char *const bad[] = {"", "XXXXX", "tmpXXXXXY", "tmpXXXXX", "XXXXXXx"};
    char a[] = "tmp.XXXXXX", b[] = "tmp.XXXXXX", c[16];
    struct stat st;
    int fa, fb;
    unsigned i;
    fa = mkstemp(a);
    fb = mkstemp(b);
    CHECK(fa > 2 && fb > 2);
    CHECK(strcmp(a, b) != 0);
    CHECK_INT(strncmp(a, "tmp.", 4), 0);
    CHECK(strcmp(a + 4, "XXXXXX") != 0);
    CHECK_INT(fstat(fa, &st), 0);
    CHECK_INT(st.st_mode & 0777, 0600);
    CHECK_INT(st.st_size, 0);
    CHECK_INT(write(fa, "x", 1), 1);
    CHECK_INT(lseek(fa, 0, SEEK_SET), 0); /* open for reading too */
    CHECK_INT(read(fa, c, 1), 1);
    CHECK_INT(stat(a, &st), 0);
    CHECK_INT(st.st_size, 1);
    close(fa);
    close(fb);
    unlink(a);
    unlink(b);
    for (i = 0; i < sizeof bad / sizeof *bad; ++i) {
        strcpy(c, bad[i]);
        errno = SENTINEL;
        CHECK_INT_CASE(bad[i], mkstemp(c), -1);
        CHECK_INT_CASE(bad[i], errno, EINVAL);
        CHECK_STR_CASE(bad[i], c, bad[i]); /* left as it was */
    }
    strcpy(c, "no/such/XXXXXX");
    CHECK_INT(mkstemp(c), -1);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(mkstemp(NULL), -1);
    CHECK_INT(errno, EINVAL);
    {
        static char huge[PATH_MAX + 16];
        memset(huge, 'h', PATH_MAX + 8);
        strcpy(huge + PATH_MAX + 8, "XXXXXX");
        CHECK_INT(mkstemp(huge), -1);
        CHECK_INT(errno, ENAMETOOLONG);
    }
}

static void test_passwd(void) {
    struct passwd *pw;
    errno = SENTINEL;
    pw = getpwuid(0);
    if (CHECK(pw != NULL)) {
        CHECK_INT(pw->pw_uid, 0);
        CHECK_STR(pw->pw_name, "root");
        CHECK_INT(pw->pw_dir[0], '/');
    }
    CHECK(getpwuid(4000000000u) == NULL);
    CHECK_INT(errno, SENTINEL);
}

static void test_clocks(void) {
    struct timeval tv;
    struct timespec req, left;
    struct tms t;
    struct rusage ru;
    struct tm a, b, *p;
    time_t now = time(NULL), big = 2147483647;
    clock_t ticks;
    CHECK_INT(gettimeofday(&tv, NULL), 0);
    CHECK(tv.tv_sec >= now && tv.tv_sec <= now + 2);
    CHECK(tv.tv_usec >= 0 && tv.tv_usec < 1000000);
    {
        struct timezone tz = {12345, 678};
        CHECK_INT(gettimeofday(&tv, &tz), 0);
        CHECK(tz.tz_minuteswest != 12345 || tz.tz_dsttime != 678); /* the kernel filled it */
    }

    p = gmtime_r(&big, &a);
    CHECK(p == &a);
    CHECK_INT(a.tm_year * 10000 + a.tm_mon * 100 + a.tm_mday, 1380019);
    CHECK_INT(a.tm_hour * 10000 + a.tm_min * 100 + a.tm_sec, 31407);
    CHECK(localtime_r(&now, &b) == &b);
    p = gmtime(&now);
    CHECK_INT(memcmp(p, &b, sizeof b), 0);
    p = gmtime(&big); /* gmtime's record is not the caller's */
    CHECK_INT(p->tm_year, 138);
    CHECK(gmtime_r(&now, &a) == &a);
    CHECK_INT(memcmp(&a, &b, sizeof b), 0);

    req.tv_sec = 0;
    req.tv_nsec = 20000000;
    CHECK_INT(gettimeofday(&tv, NULL), 0);
    CHECK_INT(nanosleep(&req, &left), 0);
    {
        struct timeval after;
        long us;
        gettimeofday(&after, NULL);
        us = (after.tv_sec - tv.tv_sec) * 1000000L + (after.tv_usec - tv.tv_usec);
        CHECK(us >= 20000);
    }
    req.tv_nsec = 1000000000;
    errno = SENTINEL;
    CHECK_INT(nanosleep(&req, NULL), -1);
    CHECK_INT(errno, EINVAL);
    req.tv_nsec = -1;
    CHECK_INT(nanosleep(&req, NULL), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(sleep(0), 0);
    CHECK_INT(usleep(1000), 0);

    ticks = times(&t);
    CHECK(ticks != (clock_t)-1);
    CHECK(t.tms_utime >= 0 && t.tms_stime >= 0);
    CHECK_INT(sysconf(_SC_CLK_TCK), 100);
    CHECK_INT(getrusage(RUSAGE_SELF, &ru), 0);
    CHECK(ru.ru_maxrss > 0 && ru.ru_utime.tv_usec < 1000000);
    CHECK_INT(getrusage(RUSAGE_CHILDREN, &ru), 0);
    CHECK_INT(getrusage(5, &ru), -1);
    CHECK_INT(errno, EINVAL);
}

static void test_limits(void) {
    CHECK_INT(sysconf(_SC_PAGESIZE), 4096);
    CHECK_INT(sysconf(_SC_PAGE_SIZE), 4096);
    CHECK_INT(getpagesize(), 4096);
    errno = SENTINEL;
    CHECK_INT(sysconf(-1), -1);
    CHECK_INT(errno, EINVAL);
    CHECK(getpid() > 1);
    CHECK_INT(getuid() == geteuid(), 1);
}

int main(void) {
    test_environment();
    test_mkstemp();
    test_passwd();
    test_clocks();
    test_limits();
    return check_done();
}
