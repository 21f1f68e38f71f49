// File status and modes: the stat family, mkdir, chmod, fchmod, umask and fchown.
#include "posix/posix.h"
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

// The kernel's i386 struct stat64. Its alignment is 4: the 64-bit fields sit where the
// kernel's i386 layout puts them.
struct [[gnu::packed, gnu::aligned(4)]] px_kernel_stat {
    unsigned long long dev;
    unsigned char pad0[4];
    unsigned long ino_low;
    unsigned int mode;
    unsigned int nlink;
    unsigned long uid;
    unsigned long gid;
    unsigned long long rdev;
    unsigned char pad3[4];
    long long size;
    unsigned long blksize;
    unsigned long long blocks;
    unsigned long atime, atime_nsec;
    unsigned long mtime, mtime_nsec;
    unsigned long ctime, ctime_nsec;
    unsigned long long ino;
};
static_assert(sizeof(px_kernel_stat) == 96);
static_assert(offsetof(px_kernel_stat, size) == 44 && offsetof(px_kernel_stat, ino) == 88);

// The 64-bit record, the plain one with a 64-bit off_t, differs from the plain one only in
// st_size.
static_assert(sizeof(struct stat) == 80 && sizeof(struct stat64) == 84);
static_assert(offsetof(struct stat64, st_blksize) == offsetof(struct stat, st_blksize) + 4);

template <class Record> static void fill(Record &st, const px_kernel_stat &k) {
    st.st_dev = k.dev;
    st.st_ino = k.ino;
    st.st_mode = k.mode;
    st.st_nlink = k.nlink;
    st.st_uid = k.uid;
    st.st_gid = k.gid;
    st.st_rdev = k.rdev;
    st.st_size = k.size;
    st.st_blksize = k.blksize;
    st.st_blocks = k.blocks;
    st.st_atim = {static_cast<long>(k.atime), static_cast<long>(k.atime_nsec)};
    st.st_mtim = {static_cast<long>(k.mtime), static_cast<long>(k.mtime_nsec)};
    st.st_ctim = {static_cast<long>(k.ctime), static_cast<long>(k.ctime_nsec)};
}

// The kernel fills velt's copy, so a null record is refused here as the kernel would refuse it.
static int give64(int r, const px_kernel_stat &k, struct stat64 *st) {
    if (_px_failed(r)) return _px_fail(-r);
    if (!st) return _px_fail(EFAULT);
    fill(*st, k);
    return 0;
}

// A size beyond a 32-bit off_t is not cut: the call fails as POSIX says.
static int give(int r, const px_kernel_stat &k, struct stat *st) {
    if (_px_failed(r)) return _px_fail(-r);
    if (!st) return _px_fail(EFAULT);
    if (k.size > LONG_MAX) return _px_fail(EOVERFLOW);
    fill(*st, k);
    return 0;
}

int stat64(const char *path, struct stat64 *st) {
    px_kernel_stat k;
    return give64(_sys_stat64(path, &k), k, st);
}

int lstat64(const char *path, struct stat64 *st) {
    px_kernel_stat k;
    return give64(_sys_lstat64(path, &k), k, st);
}

int fstat64(int fd, struct stat64 *st) {
    px_kernel_stat k;
    return give64(_sys_fstat64(fd, &k), k, st);
}

int stat(const char *path, struct stat *st) {
    px_kernel_stat k;
    return give(_sys_stat64(path, &k), k, st);
}

int lstat(const char *path, struct stat *st) {
    px_kernel_stat k;
    return give(_sys_lstat64(path, &k), k, st);
}

int fstat(int fd, struct stat *st) {
    px_kernel_stat k;
    return give(_sys_fstat64(fd, &k), k, st);
}

int mkdir(const char *path, mode_t mode) {
    return _px_result(_sys_mkdir(path, mode));
}

int chmod(const char *path, mode_t mode) {
    return _px_result(_sys_chmod(path, mode));
}

int fchmod(int fd, mode_t mode) {
    return _px_result(_sys_fchmod(fd, mode));
}

mode_t umask(mode_t mask) {
    return _sys_umask(mask & 0777);
}

int fchown(int fd, uid_t owner, gid_t group) {
    return _px_result(_sys_fchown32(fd, owner, group));
}
