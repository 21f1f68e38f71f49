/* velt's process runtime: system-call stubs, register save and restore, start-up and
   termination, signals. Programs may use these directly. */
#ifndef _VELT_RUNTIME_H
#define _VELT_RUNTIME_H

#define _VELT_WANT_SIZE_T
#include <velt/types.h>
#include <setjmp.h>

_VELT_BEGIN

/* The kernel's process times, as times fills them: clock ticks of the process and of its
   children, in user and in kernel mode. */
struct _rt_tms {
    long tms_utime;
    long tms_stime;
    long tms_cutime;
    long tms_cstime;
};

/* Each stub makes exactly one i386 system call and returns the kernel's result unchanged: a
   negative value is the negated Linux error number. errno is never written. */
_VELT_NORETURN void _sys_exit(int status);
int _sys_read(int fd, void *buf, size_t count);
int _sys_write(int fd, const void *buf, size_t count);
int _sys_open(const char *path, int flags, int mode);
int _sys_close(int fd);
int _sys_unlink(const char *path);
int _sys_chdir(const char *path);
long _sys_time(long *seconds);
long _sys_lseek(int fd, long offset, int origin);
int _sys_rename(const char *old, const char *new_name);
int _sys_mkdir(const char *path, int mode);
int _sys_rmdir(const char *path);
long _sys_times(struct _rt_tms *buf);
int _sys_ioctl(int fd, int request, void *arg);
int _sys_mprotect(void *addr, size_t length, int protection);
int _sys_getdents(int fd, void *buf, size_t size);
int _sys_fcntl64(int fd, int command, long arg);

/* The calls behind the POSIX layer. A 64-bit offset or length travels as two words, as the
   kernel takes it: low word first for pread64, pwrite64 and ftruncate64, high word first for
   _llseek, which stores the new offset at result. The records are the kernel's i386 ones (struct
   stat64, linux_dirent64, timeval, timespec, rusage, utimbuf, flock and flock64). */
int _sys_chmod(const char *path, int mode);
int _sys_getpid(void);
int _sys_utime(const char *path, const void *times);
int _sys_access(const char *path, int mode);
int _sys_dup(int fd);
int _sys_umask(int mask);
int _sys_dup2(int fd, int to);
int _sys_getrusage(int who, void *usage);
int _sys_gettimeofday(void *tv, void *tz);
int _sys_symlink(const char *target, const char *path);
int _sys_readlink(const char *path, char *buf, size_t size);
int _sys_fchmod(int fd, int mode);
int _sys_fsync(int fd);
int _sys_llseek(int fd, unsigned long offset_high, unsigned long offset_low, void *result,
                int origin);
int _sys_fdatasync(int fd);
int _sys_nanosleep(const void *request, void *remain);
int _sys_pread64(int fd, void *buf, size_t count, unsigned long offset_low,
                 unsigned long offset_high);
int _sys_pwrite64(int fd, const void *buf, size_t count, unsigned long offset_low,
                  unsigned long offset_high);
int _sys_getcwd(char *buf, size_t size);
int _sys_ftruncate64(int fd, unsigned long length_low, unsigned long length_high);
int _sys_stat64(const char *path, void *st);
int _sys_lstat64(const char *path, void *st);
int _sys_fstat64(int fd, void *st);
int _sys_getuid32(void);
int _sys_geteuid32(void);
int _sys_fchown32(int fd, int owner, int group);
int _sys_getdents64(int fd, void *buf, size_t size);
int _sys_utimes(const char *path, const void *times);

/* Fills words 0-7 of env and returns 0; _rt_restore_regs(env) makes that call return again
   with word 15 as its result. */
_VELT_RETURNS_TWICE int _rt_save_regs(jmp_buf env);
_VELT_NORETURN void _rt_restore_regs(jmp_buf env);

/* The kernel's i386 termios record, as TCGETS and TCSETS move it. */
struct _rt_termios {
    unsigned int c_iflag;
    unsigned int c_oflag;
    unsigned int c_cflag;
    unsigned int c_lflag;
    unsigned char c_line;
    unsigned char c_cc[19];
};

#define _RT_TCGETS 0x5401
#define _RT_TCSETS 0x5402
#define _RT_ATEXIT_SLOTS 32
#define _RT_SIGNALS 7

extern int _rt_nesting;
extern int _rt_exit_status;
extern jmp_buf _rt_exit_jmp;
extern struct _rt_termios _rt_saved_termios;
extern struct _rt_termios _rt_raw_termios;
extern int _rt_main_via_ptr;
extern int (*_rt_main_ptr)(int argc, char **argv);
extern void (*_rt_atexit_table[_RT_ATEXIT_SLOTS])(void);
/* Every function registered for the exit, through atexit or __cxa_atexit, gets the next
   number of _rt_exit_order; the exit runs them from the highest number down. A slot's number is
   in _rt_atexit_order. */
extern unsigned int _rt_exit_order;
extern unsigned int _rt_atexit_order[_RT_ATEXIT_SLOTS];
extern void (*_rt_sig_table[_RT_SIGNALS])(int sig);
/* The environment the kernel passed, after argv's null: "NAME=value" strings up to a null. */
extern char **_rt_environ;
/* The value of the auxiliary vector's entry of that type, or 0 when the kernel gave none. The
   vector is found after the environment that the kernel passed, so this holds until a program
   changes the environment (setenv replaces _rt_environ): velt asks only at start-up. */
unsigned long _rt_aux_value(unsigned long type);

/* Runs one program at a new start level and yields its status; at the first level it ends
   the process instead of returning. */
int _rt_start(int argc, char **argv);
_VELT_NORETURN void _rt_exit(int status);
void _rt_shutdown(void);
/* Runs the newest function registered with __cxa_atexit if its number is above `above`, and
   then returns 1; 0 when there is none. Linked in only with __cxa_atexit: C programs keep the
   atexit table alone. */
int _rt_cxa_run_newest(unsigned int above) __attribute__((__weak__));
/* Runs the functions registered with atexit and __cxa_atexit, newest first. Linked in only
   with atexit's table: without it, the exit runs the __cxa_atexit ones alone. */
void _rt_run_exit_functions(void) __attribute__((__weak__));
/* Writes "velt: " and the message as one line on stderr, then ends the process through abort. */
_VELT_NORETURN void _rt_fail(const char *message);
int *_rt_errno_ptr(void);

_VELT_END

#endif
