/* The calls on names: the working directory, mkdir, rmdir, unlink, access, symbolic links, the
   stat family with modes and times, chmod, umask, utime and utimes; and null, over-long and
   missing names for every one of them. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <utime.h>
#include "check.h"

#define SENTINEL 12345

static void make(const char *name, const char *text) {
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CHECK_INT(write(fd, text, strlen(text)), (long)strlen(text));
    close(fd);
}

static void test_cwd(void) {
    char here[PATH_MAX], buf[PATH_MAX], small[4], *p;
    size_t len;
    memset(small, 'z', sizeof small);
    CHECK(getcwd(here, sizeof here) == here);
    CHECK_INT(here[0], '/');
    len = strlen(here);
    errno = SENTINEL;
    CHECK(getcwd(small, sizeof small) == NULL);
    CHECK_INT(errno, ERANGE);
    CHECK_MEM(small, "zzzz", 4);     /* nothing written into a buffer too small */
    CHECK(getcwd(buf, len) == NULL); /* no room for the null */
    CHECK_INT(errno, ERANGE);
    CHECK(getcwd(buf, len + 1) == buf);
    CHECK_STR(buf, here);
    CHECK(getcwd(buf, 0) == NULL);
    CHECK_INT(errno, EINVAL);
    p = getcwd(NULL, 0);
    CHECK_STR(p, here);
    free(p);
    p = getcwd(NULL, len + 1);
    CHECK_STR(p, here);
    free(p);
    CHECK(getcwd(NULL, len) == NULL);
    CHECK_INT(errno, ERANGE);

    CHECK_INT(mkdir("sub", 0755), 0);
    CHECK_INT(chdir("sub"), 0);
    CHECK(getcwd(buf, sizeof buf) == buf);
    CHECK_INT(strncmp(buf, here, len) == 0 && strcmp(buf + len, "/sub") == 0, 1);
    CHECK_INT(chdir(".."), 0);
    CHECK_INT(rmdir("sub"), 0);
    /* A working directory that has been removed has no name. */
    CHECK_INT(mkdir("gone", 0755), 0);
    CHECK_INT(chdir("gone"), 0);
    CHECK_INT(rmdir("../gone"), 0);
    errno = SENTINEL;
    CHECK(getcwd(buf, sizeof buf) == NULL);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(chdir(here), 0);
}

static void test_directories(void) {
    errno = SENTINEL;
    CHECK_INT(mkdir("dir", 0700), 0);
    CHECK_INT(mkdir("dir", 0700), -1);
    CHECK_INT(errno, EEXIST);
    make("dir/file", "x");
    CHECK_INT(rmdir("dir"), -1);
    CHECK_INT(errno, ENOTEMPTY);
    CHECK_INT(unlink("dir"), -1);
    CHECK_INT(errno, EISDIR);
    CHECK_INT(rmdir("dir/file"), -1);
    CHECK_INT(errno, ENOTDIR);
    CHECK_INT(chdir("dir/file"), -1);
    CHECK_INT(errno, ENOTDIR);
    CHECK_INT(unlink("dir/file"), 0);
    CHECK_INT(unlink("dir/file"), -1);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(rmdir("dir"), 0);
}

static void test_access_links(void) {
    char buf[16];
    make("a", "abc");
    CHECK_INT(chmod("a", 0400), 0);
    CHECK_INT(access("a", F_OK), 0);
    CHECK_INT(access("a", R_OK), 0);
    if (geteuid() != 0) { /* the superuser may write anything */
        CHECK_INT(access("a", W_OK), -1);
        CHECK_INT(errno, EACCES);
    }
    CHECK_INT(access("a", X_OK), -1);
    CHECK_INT(errno, EACCES);
    CHECK_INT(access("nothing", F_OK), -1);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(access("a", 99), -1);
    CHECK_INT(errno, EINVAL);

    CHECK_INT(symlink("a", "l"), 0);
    CHECK_INT(symlink("a", "l"), -1);
    CHECK_INT(errno, EEXIST);
    memset(buf, '#', sizeof buf);
    CHECK_INT(readlink("l", buf, sizeof buf), 1);
    CHECK_MEM(buf, "a#", 2); /* no null is added */
    CHECK_INT(symlink("a-rather-long-target", "l2"), 0);
    CHECK_INT(readlink("l2", buf, 4), 4); /* cut at the size */
    CHECK_MEM(buf, "a-ra#", 5);
    CHECK_INT(readlink("a", buf, sizeof buf), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(readlink("l", buf, 0), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(readlink("l", buf, (size_t)-1), 1); /* a huge size is no error */
    CHECK_INT(symlink("nowhere", "dangling"), 0);
    CHECK_INT(access("dangling", F_OK), -1);
    CHECK_INT(errno, ENOENT);
    unlink("l");
    unlink("l2");
    unlink("dangling");
    chmod("a", 0600);
    unlink("a");
}

static void test_stat(void) {
    struct stat st, lst, fst;
    struct utimbuf ut;
    struct timeval tv[2];
    mode_t old;
    int fd;
    make("s", "0123456789");
    CHECK_INT(symlink("s", "sl"), 0);
    errno = SENTINEL;
    CHECK_INT(stat("s", &st), 0);
    CHECK_INT(errno, SENTINEL);
    CHECK_INT(st.st_size, 10);
    CHECK(S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode));
    CHECK_INT(st.st_nlink, 1);
    CHECK_INT(st.st_uid, getuid());
    CHECK(st.st_blksize > 0);
    CHECK_INT(stat("sl", &lst), 0); /* stat follows the link */
    CHECK(lst.st_ino == st.st_ino && lst.st_dev == st.st_dev);
    CHECK_INT(lstat("sl", &lst), 0);
    CHECK(S_ISLNK(lst.st_mode));
    CHECK_INT(lst.st_size, 1);
    CHECK(lst.st_ino != st.st_ino);
    fd = open("s", O_RDONLY);
    CHECK_INT(fstat(fd, &fst), 0);
    CHECK(fst.st_ino == st.st_ino && fst.st_size == 10);
    close(fd);
    CHECK_INT(stat(".", &st), 0);
    CHECK(S_ISDIR(st.st_mode));
    CHECK_INT(stat("/dev/null", &st), 0);
    CHECK(S_ISCHR(st.st_mode) && st.st_rdev != 0);

    /* Modes: chmod, fchmod, and umask at creation. */
    CHECK_INT(chmod("s", 04751), 0);
    CHECK_INT(stat("s", &st), 0);
    CHECK_INT(st.st_mode & 07777, 04751);
    CHECK_INT(st.st_mode & S_IFMT, S_IFREG);
    fd = open("s", O_RDONLY);
    CHECK_INT(fchmod(fd, 0640), 0);
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_mode & 07777, S_IRUSR | S_IWUSR | S_IRGRP);
    close(fd);
    old = umask(027);
    CHECK_INT(umask(077), 027);
    CHECK_INT(umask(027), 077);
    fd = open("u", O_WRONLY | O_CREAT | O_EXCL, 0666);
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_mode & 0777, 0640);
    close(fd);
    CHECK_INT(mkdir("ud", 0777), 0);
    CHECK_INT(stat("ud", &st), 0);
    CHECK_INT(st.st_mode & 0777, 0750);
    umask(old);

    /* Times: utime to the second, utimes to the microsecond, a null pointer for now. */
    ut.actime = 1000000000;
    ut.modtime = 1234567890;
    CHECK_INT(utime("s", &ut), 0);
    CHECK_INT(stat("s", &st), 0);
    CHECK_INT(st.st_atime, 1000000000);
    CHECK_INT(st.st_mtime, 1234567890);
    CHECK_INT(st.st_mtim.tv_nsec, 0);
    tv[0].tv_sec = 1500000000;
    tv[0].tv_usec = 250000;
    tv[1].tv_sec = 1600000000;
    tv[1].tv_usec = 999999;
    CHECK_INT(utimes("s", tv), 0);
    CHECK_INT(stat("s", &st), 0);
    CHECK_INT(st.st_atim.tv_sec, 1500000000);
    CHECK_INT(st.st_atim.tv_nsec, 250000000);
    CHECK_INT(st.st_mtim.tv_sec, 1600000000);
    CHECK_INT(st.st_mtim.tv_nsec, 999999000);
    tv[1].tv_usec = 1000000;
    CHECK_INT(utimes("s", tv), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(gettimeofday(tv, NULL), 0);
    CHECK_INT(utime("s", NULL), 0);
    CHECK_INT(stat("s", &st), 0);
    CHECK(st.st_mtime >= tv[0].tv_sec && st.st_mtime <= tv[0].tv_sec + 5);
    CHECK(st.st_ctime >= tv[0].tv_sec);
    CHECK_INT(utimes("s", NULL), 0);
    rmdir("ud");
    unlink("u");
    unlink("sl");
    unlink("s");
}

/* Every call that takes a name, given a null pointer, a name of PATH_MAX bytes (no room for
   the null), one of NAME_MAX + 1 bytes in one piece, and a missing one. */
static const char *const path_calls[] = {
    "open",  "creat", "unlink", "rmdir",  "chdir",    "access",  "stat",          "lstat",
    "mkdir", "chmod", "utime",  "utimes", "readlink", "symlink", "symlink target"};

static long path_call(int which, const char *path) {
    struct stat st;
    char buf[8];
    switch (which) {
    case 0:
        return open(path, O_RDONLY);
    case 1:
        return creat(path, 0600);
    case 2:
        return unlink(path);
    case 3:
        return rmdir(path);
    case 4:
        return chdir(path);
    case 5:
        return access(path, F_OK);
    case 6:
        return stat(path, &st);
    case 7:
        return lstat(path, &st);
    case 8:
        return mkdir(path, 0700);
    case 9:
        return chmod(path, 0600);
    case 10:
        return utime(path, NULL);
    case 11:
        return utimes(path, NULL);
    case 12:
        return readlink(path, buf, sizeof buf);
    case 13:
        return symlink("x", path);
    default:
        return symlink(path, "target-made");
    }
}

static void test_bad_names(void) {
    static char too_long[PATH_MAX + 2], long_name[NAME_MAX + 2];
    unsigned k;
    memset(too_long, 'p', PATH_MAX);
    memset(long_name, 'n', NAME_MAX + 1);
    for (k = 0; k < sizeof path_calls / sizeof *path_calls; ++k) {
        const char *what = path_calls[k];
        errno = SENTINEL;
        CHECK_INT_CASE(what, path_call((int)k, NULL), -1);
        CHECK_INT_CASE(what, errno, EFAULT);
        errno = SENTINEL;
        CHECK_INT_CASE(what, path_call((int)k, too_long), -1);
        CHECK_INT_CASE(what, errno, ENAMETOOLONG);
        if (k == 14) continue; /* a symbolic link may point anywhere */
        errno = SENTINEL;
        CHECK_INT_CASE(what, path_call((int)k, long_name), -1);
        CHECK_INT_CASE(what, errno, ENAMETOOLONG);
        errno = SENTINEL;
        CHECK_INT_CASE(what, path_call((int)k, "no/such/dir"), -1);
        CHECK_INT_CASE(what, errno, ENOENT);
    }
    CHECK_INT(access("target-made", F_OK), -1); /* nothing was made */
    CHECK_INT(stat(".", NULL), -1);
    CHECK_INT(errno, EFAULT);
    CHECK_INT(lstat(".", NULL), -1);
    CHECK_INT(errno, EFAULT);
}

int main(void) {
    test_cwd();
    test_directories();
    test_access_links();
    test_stat();
    test_bad_names();
    return check_done();
}
