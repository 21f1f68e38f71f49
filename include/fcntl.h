/* Opening files and controlling descriptors, with the i386 kernel's flags and commands. The
   permission bits for open's mode (S_IRUSR ...) come from <sys/stat.h>, which POSIX lets this
   header bring along. */
#ifndef _VELT_FCNTL_H
#define _VELT_FCNTL_H

#include <velt/types.h>
#include <sys/types.h>
#include <sys/stat.h>

#define O_ACCMODE 00000003
#define O_RDONLY 00000000
#define O_WRONLY 00000001
#define O_RDWR 00000002
#define O_CREAT 00000100
#define O_EXCL 00000200
#define O_NOCTTY 00000400
#define O_TRUNC 00001000
#define O_APPEND 00002000
#define O_NONBLOCK 00004000
#define O_NDELAY O_NONBLOCK
#define O_DSYNC 00010000
#define O_DIRECT 00040000
#define O_LARGEFILE 00100000
#define O_DIRECTORY 00200000
#define O_NOFOLLOW 00400000
#define O_NOATIME 01000000
#define O_CLOEXEC 02000000
#define O_SYNC 04010000
#define O_RSYNC O_SYNC

#define F_DUPFD 0
#define F_GETFD 1
#define F_SETFD 2
#define F_GETFL 3
#define F_SETFL 4
#define F_DUPFD_CLOEXEC 1030
#define FD_CLOEXEC 1

/* Record locks. struct flock has the kernel's layout of its off_t; the commands are those that
   take that layout (the 64-bit ones when off_t is 64 bits). */
#define F_RDLCK 0
#define F_WRLCK 1
#define F_UNLCK 2
#ifdef _VELT_LARGE_FILES
#define F_GETLK 12
#define F_SETLK 13
#define F_SETLKW 14
#else
#define F_GETLK 5
#define F_SETLK 6
#define F_SETLKW 7
#endif
#ifdef _LARGEFILE64_SOURCE
#define F_GETLK64 12
#define F_SETLK64 13
#define F_SETLKW64 14
#endif

struct flock {
    short l_type;
    short l_whence;
    off_t l_start;
    off_t l_len;
    pid_t l_pid;
};

#ifdef _LARGEFILE64_SOURCE
struct flock64 {
    short l_type;
    short l_whence;
    off64_t l_start;
    off64_t l_len;
    pid_t l_pid;
};
#endif

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

_VELT_BEGIN

/* The third argument, the permission bits, is read only with O_CREAT. With a 64-bit off_t,
   open also passes O_LARGEFILE, so that a file beyond 2 GiB can be opened. */
int open(const char *, int, ...) _VELT_OFF_NAME(open);
int creat(const char *, mode_t) _VELT_OFF_NAME(creat);
int fcntl(int, int, ...);

#ifdef _LARGEFILE64_SOURCE
int open64(const char *, int, ...);
int creat64(const char *, mode_t);
#endif

_VELT_END

#endif
