/* File status and modes. st_size is an off_t: 32 bits, unless the program defines
   _FILE_OFFSET_BITS as 64, when stat, fstat and lstat are their 64-bit forms. The 32-bit forms
   fail with EOVERFLOW for a file of 2 GiB or more rather than report a size that is not its
   own. Every other field is as wide as the kernel gives it. */
#ifndef _VELT_SYS_STAT_H
#define _VELT_SYS_STAT_H

#define _VELT_WANT_TIMESPEC
#include <velt/types.h>
#include <sys/types.h>

struct stat {
    dev_t st_dev;
    ino_t st_ino;
    mode_t st_mode;
    nlink_t st_nlink;
    uid_t st_uid;
    gid_t st_gid;
    dev_t st_rdev;
    off_t st_size;
    blksize_t st_blksize;
    blkcnt_t st_blocks;
    struct timespec st_atim;
    struct timespec st_mtim;
    struct timespec st_ctim;
};

#ifdef _LARGEFILE64_SOURCE
struct stat64 {
    dev_t st_dev;
    ino_t st_ino;
    mode_t st_mode;
    nlink_t st_nlink;
    uid_t st_uid;
    gid_t st_gid;
    dev_t st_rdev;
    off64_t st_size;
    blksize_t st_blksize;
    blkcnt_t st_blocks;
    struct timespec st_atim;
    struct timespec st_mtim;
    struct timespec st_ctim;
};
#endif

#define st_atime st_atim.tv_sec
#define st_mtime st_mtim.tv_sec
#define st_ctime st_ctim.tv_sec

#define S_IFMT 0170000
#define S_IFSOCK 0140000
#define S_IFLNK 0120000
#define S_IFREG 0100000
#define S_IFBLK 0060000
#define S_IFDIR 0040000
#define S_IFCHR 0020000
#define S_IFIFO 0010000

#define S_ISSOCK(m) (((m) & S_IFMT) == S_IFSOCK)
#define S_ISLNK(m) (((m) & S_IFMT) == S_IFLNK)
#define S_ISREG(m) (((m) & S_IFMT) == S_IFREG)
#define S_ISBLK(m) (((m) & S_IFMT) == S_IFBLK)
#define S_ISDIR(m) (((m) & S_IFMT) == S_IFDIR)
#define S_ISCHR(m) (((m) & S_IFMT) == S_IFCHR)
#define S_ISFIFO(m) (((m) & S_IFMT) == S_IFIFO)

#define S_ISUID 04000
#define S_ISGID 02000
#define S_ISVTX 01000
#define S_IRWXU 00700
#define S_IRUSR 00400
#define S_IWUSR 00200
#define S_IXUSR 00100
#define S_IRWXG 00070
#define S_IRGRP 00040
#define S_IWGRP 00020
#define S_IXGRP 00010
#define S_IRWXO 00007
#define S_IROTH 00004
#define S_IWOTH 00002
#define S_IXOTH 00001

_VELT_BEGIN

int stat(const char *, struct stat *) _VELT_OFF_NAME(stat);
int fstat(int, struct stat *) _VELT_OFF_NAME(fstat);
int lstat(const char *, struct stat *) _VELT_OFF_NAME(lstat);
int mkdir(const char *, mode_t);
int chmod(const char *, mode_t);
int fchmod(int, mode_t);
/* Sets the mask and returns the one before; it cannot fail. */
mode_t umask(mode_t);

#ifdef _LARGEFILE64_SOURCE
int stat64(const char *, struct stat64 *);
int fstat64(int, struct stat64 *);
int lstat64(const char *, struct stat64 *);
#endif

_VELT_END

#endif
