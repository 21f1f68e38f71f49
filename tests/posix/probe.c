/* The helper of kernel.py: one POSIX call or scene per command line, its results printed on
   stdout for the script to hold against the kernel's own view. Built twice, with a 32-bit and
   with a 64-bit off_t. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

static void at_exit(void) {
    write(1, "atexit ran\n", 11);
}

static int wait_for_go(void) {
    char c;
    fflush(stdout);
    return (int)read(0, &c, 1);
}

/* A 64-bit value in decimal: the printf here is the C90 one, without ll. */
static const char *dec(unsigned long long v, int negative) {
    static char bufs[4][24];
    static int next;
    char *b = bufs[next++ % 4], *p = b + 23;
    *p = 0;
    if (negative) v = 0 - v;
    do {
        *--p = (char)('0' + (int)(v % 10));
        v /= 10;
    } while (v);
    if (negative) *--p = '-';
    return p;
}
#define UDEC(v) dec((unsigned long long)(v), 0)
#define SDEC(v) dec((unsigned long long)(v), (v) < 0)

static int show_stat(int r, const struct stat *st) {
    if (r != 0) {
        printf("error %d\n", errno);
        return 1;
    }
    printf("size %s ino %s dev %s mode %o nlink %u uid %u gid %u ", SDEC(st->st_size),
           UDEC(st->st_ino), UDEC(st->st_dev), (unsigned)st->st_mode, (unsigned)st->st_nlink,
           (unsigned)st->st_uid, (unsigned)st->st_gid);
    printf("blocks %s blksize %ld rdev %s atime %ld.%09ld mtime %ld.%09ld ctime %ld.%09ld\n",
           SDEC(st->st_blocks), (long)st->st_blksize, UDEC(st->st_rdev), (long)st->st_atim.tv_sec,
           (long)st->st_atim.tv_nsec, (long)st->st_mtim.tv_sec, (long)st->st_mtim.tv_nsec,
           (long)st->st_ctim.tv_sec, (long)st->st_ctim.tv_nsec);
    return 0;
}

/* A decimal offset, 64 bits wide in the 64-bit build. */
static off_t num(const char *s) {
    off_t v = 0;
    while (*s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
    return v;
}

static int lock(const char *path, int type, off_t start, off_t len, int wait) {
    struct flock fl;
    int fd = open(path, O_RDWR);
    if (fd < 0) return printf("open error %d\n", errno), 1;
    fl.l_type = (short)type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    fl.l_pid = 0;
    if (fcntl(fd, wait ? F_SETLKW : F_SETLK, &fl) != 0) return printf("lock error %d\n", errno), 1;
    printf("locked %d\n", (int)getpid());
    wait_for_go();
    return 0;
}

static int test_lock(const char *path, off_t start, off_t len) {
    struct flock fl;
    int fd = open(path, O_RDWR);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    fl.l_pid = 0;
    if (fcntl(fd, F_GETLK, &fl) != 0) return printf("getlk error %d\n", errno), 1;
    if (fl.l_type == F_UNLCK)
        printf("free\n");
    else
        printf("held %s by %d at %s+%s\n", fl.l_type == F_WRLCK ? "write" : "read", (int)fl.l_pid,
               SDEC(fl.l_start), SDEC(fl.l_len));
    fl.l_type = F_RDLCK;
    fl.l_start = start;
    fl.l_len = len;
    if (fcntl(fd, F_SETLK, &fl) == 0)
        printf("setlk done\n");
    else
        printf("setlk error %d\n", errno == EACCES ? EAGAIN : errno);
    return 0;
}

int main(int argc, char **argv) {
    const char *cmd = argc > 1 ? argv[1] : "";
    struct stat st;
    if (!strcmp(cmd, "stat") && argc == 3) return show_stat(stat(argv[2], &st), &st);
    if (!strcmp(cmd, "lstat") && argc == 3) return show_stat(lstat(argv[2], &st), &st);
    if (!strcmp(cmd, "fstat") && argc == 3) {
        int fd = open(argv[2], O_RDONLY);
        if (fd < 0) return printf("open error %d\n", errno), 1;
        return show_stat(fstat(fd, &st), &st);
    }
    if (!strcmp(cmd, "seek") && argc == 4) { /* the size through lseek, and a read there */
        int fd = open(argv[2], O_RDONLY);
        off_t at = lseek(fd, (off_t)atol(argv[3]), SEEK_SET);
        off_t end = lseek(fd, 0, SEEK_END);
        printf("fd %d at %s end %s errno %d\n", fd, SDEC(at), SDEC(end), end < 0 ? errno : 0);
        return 0;
    }
    if (!strcmp(cmd, "sizes")) {
        printf("off_t %u stat %u flock %u\n", (unsigned)sizeof(off_t),
               (unsigned)sizeof(struct stat), (unsigned)sizeof(struct flock));
        return 0;
    }
    if (!strcmp(cmd, "fds")) { /* descriptors for /proc/PID/fdinfo to look at */
        int fd = open("fds-file", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        printf("fd %d dup2 %d ", fd, dup2(fd, 9));
        fcntl(fd, F_SETFL, O_NONBLOCK | O_APPEND);
        printf("dupfd %d\n", fcntl(fd, F_DUPFD_CLOEXEC, 20));
        wait_for_go();
        return 0;
    }
    if (!strcmp(cmd, "lock") && argc == 6)
        return lock(argv[2], argv[3][0] == 'r' ? F_RDLCK : F_WRLCK, num(argv[4]), num(argv[5]), 0);
    if (!strcmp(cmd, "lockw") && argc == 6)
        return lock(argv[2], argv[3][0] == 'r' ? F_RDLCK : F_WRLCK, num(argv[4]), num(argv[5]), 1);
    if (!strcmp(cmd, "testlock") && argc == 5)
        return test_lock(argv[2], num(argv[3]), num(argv[4]));
    if (!strcmp(cmd, "exit") && argc == 3) { /* pending output and an atexit that _exit drops */
        atexit(at_exit);
        printf("pending");
        fputs("buffered", stderr);
        if (argv[2][0] == 'x') exit(5); /* the ordinary end, for comparison */
        if (argv[2][0] == 'E') _Exit(4);
        _exit(3);
    }
    if (!strcmp(cmd, "mkstemp")) {
        char name[] = "probe-XXXXXX";
        int fd = mkstemp(name);
        printf("%d %s %d\n", fd, fd < 0 ? "-" : name, fd < 0 ? errno : 0);
        return 0;
    }
    if (!strcmp(cmd, "cwd")) {
        char buf[PATH_MAX], *p;
        errno = 0;
        p = getcwd(buf, sizeof buf);
        printf("buffer %s %d\n", p ? p : "(null)", p ? 0 : errno);
        errno = 0;
        p = getcwd(NULL, 0);
        printf("allocated %s %d\n", p ? p : "(null)", p ? 0 : errno);
        return 0;
    }
    if (!strcmp(cmd, "passwd") && argc == 3) {
        struct passwd *pw;
        errno = 0;
        pw = getpwuid((uid_t)strtoul(argv[2], NULL, 10));
        if (!pw)
            printf("none %d\n", errno);
        else
            printf("%s:%s:%u:%u:%s:%s:%s\n", pw->pw_name, pw->pw_passwd, (unsigned)pw->pw_uid,
                   (unsigned)pw->pw_gid, pw->pw_gecos, pw->pw_dir, pw->pw_shell);
        return 0;
    }
    if (!strcmp(cmd, "getopt") && argc > 2) { /* the rest of the line parsed with argv[2] */
        const char *opts = argv[2];
        int c;
        argv[2] = argv[0];
        while ((c = getopt(argc - 2, argv + 2, opts)) != -1) printf("%c %d\n", c, optopt);
        printf("optind %d\n", optind);
        return 0;
    }
    if (!strcmp(cmd, "pid")) {
        printf("%d %u %u\n", (int)getpid(), (unsigned)getuid(), (unsigned)geteuid());
        return 0;
    }
    if (!strcmp(cmd, "winsize")) {
        struct winsize ws;
        int r = ioctl(0, TIOCGWINSZ, &ws);
        if (r != 0) return printf("error %d\n", errno), 1;
        printf("%u rows %u columns\n", (unsigned)ws.ws_row, (unsigned)ws.ws_col);
        return 0;
    }
    if (!strcmp(cmd, "isatty")) {
        int in, out;
        errno = 0;
        in = isatty(0);
        out = isatty(1);
        printf("%d %d %d\n", in, out, errno);
        return 0;
    }
    fputs("probe: unknown command\n", stderr);
    return 2;
}
