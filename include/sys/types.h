/* The POSIX types, as the i386 kernel gives their values. What the kernel keeps in 64 bits
   (device numbers, inode numbers, block counts) is 64 bits here whatever the program asks for.
   off_t, which functions take and return and programs mix with the long of fseek and ftell, is a
   32-bit long unless the program defines _FILE_OFFSET_BITS as 64 before its first include. */
#ifndef _VELT_SYS_TYPES_H
#define _VELT_SYS_TYPES_H

#define _VELT_WANT_SIZE_T
#define _VELT_WANT_TIME_T
#define _VELT_WANT_CLOCK_T
#define _VELT_WANT_OFF_T
#include <velt/types.h>

/* The 64-bit types are named by their machine mode, not as long long, which C89 and C++98 do
   not have; they are long long and unsigned long long all the same. */
#define _VELT_INT64 __attribute__((__mode__(__DI__)))

typedef int ssize_t;
typedef int pid_t;
typedef unsigned int mode_t;
typedef unsigned int uid_t;
typedef unsigned int gid_t;
typedef unsigned int id_t;
typedef unsigned int dev_t _VELT_INT64;
typedef unsigned int ino_t _VELT_INT64;
typedef unsigned int nlink_t;
typedef long blksize_t;
typedef int blkcnt_t _VELT_INT64;
typedef long suseconds_t;
typedef unsigned int useconds_t;

#endif
