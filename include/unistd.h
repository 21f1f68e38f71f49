/* POSIX descriptors, files, the process and getopt. Every function that fails sets errno to
   the positive error number and returns -1 (a null pointer for getcwd); on success errno is left
   as it was. */
#ifndef _VELT_UNISTD_H
#define _VELT_UNISTD_H

#define _VELT_WANT_NULL
#include <velt/types.h>
#include <sys/types.h>

#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2

/* access */
#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

/* sysconf: the clock ticks of times and the size of a page; any other name is EINVAL. */
#define _SC_CLK_TCK 2
#define _SC_PAGESIZE 30
#define _SC_PAGE_SIZE _SC_PAGESIZE

#define _POSIX_VERSION 200809L

_VELT_BEGIN

ssize_t read(int, void *, size_t);
ssize_t write(int, const void *, size_t);
ssize_t pread(int, void *, size_t, off_t) _VELT_OFF_NAME(pread);
ssize_t pwrite(int, const void *, size_t, off_t) _VELT_OFF_NAME(pwrite);
int close(int);
off_t lseek(int, off_t, int) _VELT_OFF_NAME(lseek);
int ftruncate(int, off_t) _VELT_OFF_NAME(ftruncate);
int fsync(int);
int fdatasync(int);
int dup(int);
int dup2(int, int);
int isatty(int);

int unlink(const char *);
int rmdir(const char *);
int chdir(const char *);
/* With a null buffer, getcwd returns the name in a block from malloc, of the size asked or, for
   a size of 0, of the name's own size. */
char *getcwd(char *, size_t);
int access(const char *, int);
int symlink(const char *, const char *);
ssize_t readlink(const char *, char *, size_t);
int fchown(int, uid_t, gid_t);

pid_t getpid(void);
uid_t getuid(void);
uid_t geteuid(void);
long sysconf(int);
int getpagesize(void);

/* Ends the process at once: no atexit function runs and no stream is flushed; velt gives the
   terminal its settings back. */
_VELT_NORETURN void _exit(int);
unsigned int sleep(unsigned int);
int usleep(useconds_t);

/* Options of argv as POSIX describes them: optstring's letters, ":" after one that takes an
   argument. A leading ":" makes getopt return ':' for a missing argument and print nothing. A
   leading "+", which asks other getopts to stop at the first operand, is accepted and changes
   nothing: this one always stops there and never reorders argv. */
int getopt(int, char *const[], const char *);
extern char *optarg;
extern int optind, opterr, optopt;

#ifdef _LARGEFILE64_SOURCE
off64_t lseek64(int, off64_t, int);
ssize_t pread64(int, void *, size_t, off64_t);
ssize_t pwrite64(int, const void *, size_t, off64_t);
int ftruncate64(int, off64_t);
#endif

_VELT_END

#endif
