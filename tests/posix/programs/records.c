/* records: a file of fixed-size records updated in place.

   usage: records FILE init N      N empty records (the file is cut or grown to fit)
          records FILE add I NAME  adds 1 to record I's count and names it, under a lock
          records FILE show        every record
          records FILE hold I      locks record I, says so, and keeps the lock until a line
                                   (or the end) arrives on standard input
          records FILE try I       whether another process holds record I

   A record is 32 bytes: a 4-byte number, a 4-byte count (both little-endian) and a name of up
   to 23 bytes with its null. Each record is read with pread and written with pwrite at its own
   offset, under a write lock on exactly its bytes; every change reaches the disk (fsync) before
   the lock is given back. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define RECORD 32

struct record {
    unsigned long number, count;
    char name[24];
};

static unsigned long get32(const unsigned char *p) {
    return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

static void put32(unsigned char *p, unsigned long v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

static int read_record(int fd, long i, struct record *r) {
    unsigned char b[RECORD];
    if (pread(fd, b, RECORD, (off_t)i * RECORD) != RECORD) return -1;
    r->number = get32(b);
    r->count = get32(b + 4);
    memcpy(r->name, b + 8, sizeof r->name);
    r->name[sizeof r->name - 1] = 0;
    return 0;
}

static int write_record(int fd, long i, const struct record *r) {
    unsigned char b[RECORD];
    memset(b, 0, sizeof b);
    put32(b, r->number);
    put32(b + 4, r->count);
    memcpy(b + 8, r->name, sizeof r->name);
    return pwrite(fd, b, RECORD, (off_t)i * RECORD) == RECORD ? 0 : -1;
}

static int lock_record(int fd, long i, int type, int command) {
    struct flock fl;
    memset(&fl, 0, sizeof fl);
    fl.l_type = (short)type;
    fl.l_whence = SEEK_SET;
    fl.l_start = (off_t)i * RECORD;
    fl.l_len = RECORD;
    return fcntl(fd, command, &fl);
}

static long count_of(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return -1;
    return (long)(st.st_size / RECORD);
}

static int fail(const char *what) {
    fprintf(stderr, "records: %s: error %d\n", what, errno);
    return 1;
}

int main(int argc, char **argv) {
    struct record r;
    long i = argc > 3 ? atol(argv[3]) : 0, n;
    int fd;
    if (argc < 3) {
        fprintf(stderr, "usage: records FILE init N | add I NAME | show | hold I | try I\n");
        return 2;
    }
    fd = open(argv[1], O_RDWR | O_CREAT, 0644);
    if (fd < 0) return fail("open");
    n = count_of(fd);

    if (!strcmp(argv[2], "init") && argc == 4) {
        if (ftruncate(fd, 0) != 0 || ftruncate(fd, (off_t)i * RECORD) != 0)
            return fail("ftruncate");
        for (n = 0; n < i; ++n) {
            memset(&r, 0, sizeof r);
            r.number = (unsigned long)n;
            strcpy(r.name, "empty");
            if (write_record(fd, n, &r) != 0) return fail("pwrite");
        }
        if (fsync(fd) != 0) return fail("fsync");
        printf("%ld records of %d bytes\n", i, RECORD);
    } else if (!strcmp(argv[2], "add") && argc == 5) {
        if (i < 0 || i >= n) return fprintf(stderr, "records: no record %ld\n", i), 1;
        if (lock_record(fd, i, F_WRLCK, F_SETLKW) != 0) return fail("lock");
        if (read_record(fd, i, &r) != 0) return fail("pread");
        ++r.count;
        strncpy(r.name, argv[4], sizeof r.name - 1);
        r.name[sizeof r.name - 1] = 0;
        if (write_record(fd, i, &r) != 0) return fail("pwrite");
        if (fsync(fd) != 0) return fail("fsync");
        if (lock_record(fd, i, F_UNLCK, F_SETLK) != 0) return fail("unlock");
        printf("record %ld: %s, count %lu\n", i, r.name, r.count);
    } else if (!strcmp(argv[2], "show") && argc == 3) {
        for (i = 0; i < n; ++i) {
            if (read_record(fd, i, &r) != 0) return fail("pread");
            printf("%lu\t%lu\t%s\n", r.number, r.count, r.name);
        }
    } else if (!strcmp(argv[2], "hold") && argc == 4) {
        char c;
        if (lock_record(fd, i, F_WRLCK, F_SETLK) != 0) return fail("lock");
        printf("holding record %ld\n", i);
        fflush(stdout);
        while (read(0, &c, 1) == 1 && c != '\n') {
        }
    } else if (!strcmp(argv[2], "try") && argc == 4) {
        struct flock fl;
        memset(&fl, 0, sizeof fl);
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = (off_t)i * RECORD;
        fl.l_len = RECORD;
        if (fcntl(fd, F_GETLK, &fl) != 0) return fail("F_GETLK");
        if (fl.l_type == F_UNLCK) {
            printf("record %ld is free\n", i);
        } else {
            printf("record %ld is locked by another process (bytes %ld to %ld)\n", i,
                   (long)fl.l_start, (long)(fl.l_start + fl.l_len - 1));
            if (lock_record(fd, i, F_WRLCK, F_SETLK) == 0 || (errno != EAGAIN && errno != EACCES))
                return fail("F_SETLK on a held record");
        }
    } else {
        fprintf(stderr, "usage: records FILE init N | add I NAME | show | hold I | try I\n");
        return 2;
    }
    return close(fd) == 0 ? 0 : fail("close");
}
