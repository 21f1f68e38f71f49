/* copy: a file copied twice, first through descriptors and then through a stream made from a
   descriptor, each copy checked against the source.

   usage: copy [-b size] src dst

   The first copy goes through open, read and write with a buffer of size bytes (default 4096),
   writing again after a short write, and gives dst the source's permission bits. It prints the
   bytes copied and the number of reads. The second goes to dst.2 through streams that fdopen
   makes from the descriptors, and reaches the disk before the close. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fail(const char *what, const char *name) {
    fprintf(stderr, "copy: %s %s: error %d\n", what, name, errno);
    return 1;
}

/* Writes all n bytes, whatever the kernel takes at a time. */
static int write_all(int fd, const char *p, size_t n) {
    while (n) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        p += w;
        n -= (size_t)w;
    }
    return 0;
}

static int copy_fds(const char *src, const char *dst, size_t size) {
    struct stat st;
    long total = 0, reads = 0;
    char *buf = malloc(size);
    int in, out;
    ssize_t n;
    if (!buf) return fail("no memory for", "the buffer");
    in = open(src, O_RDONLY);
    if (in < 0) return fail("cannot open", src);
    if (fstat(in, &st) != 0) return fail("cannot stat", src);
    out = open(dst, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) return fail("cannot create", dst);
    while ((n = read(in, buf, size)) > 0) {
        ++reads;
        if (write_all(out, buf, (size_t)n) != 0) return fail("cannot write", dst);
        total += (long)n;
    }
    if (n < 0) return fail("cannot read", src);
    if (fchmod(out, st.st_mode & 07777) != 0) return fail("cannot set the mode of", dst);
    if (close(out) != 0) return fail("cannot close", dst);
    close(in);
    free(buf);
    printf("descriptors: %ld bytes in %ld reads\n", total, reads);
    return 0;
}

/* The second copy: streams made from descriptors with fdopen, fread and fwrite through their
   buffers, fflush and fsync of fileno's descriptor before the close. */
static int copy_streams(const char *src, const char *dst) {
    char buf[1000];
    long total = 0;
    size_t n;
    int in = open(src, O_RDONLY), out;
    FILE *from, *to;
    if (in < 0) return fail("cannot open", src);
    out = open(dst, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) return fail("cannot create", dst);
    from = fdopen(in, "rb");
    to = fdopen(out, "wb");
    if (!from || !to) return fail("cannot make a stream for", !from ? src : dst);
    while ((n = fread(buf, 1, sizeof buf, from)) > 0) {
        if (fwrite(buf, 1, n, to) != n) return fail("cannot write", dst);
        total += (long)n;
    }
    if (ferror(from)) return fail("cannot read", src);
    if (fflush(to) != 0 || fsync(fileno(to)) != 0) return fail("cannot flush", dst);
    if (fclose(to) != 0) return fail("cannot close", dst);
    fclose(from);
    printf("streams: %ld bytes\n", total);
    return 0;
}

/* Whether n bytes differ. (clang turns a memcmp whose result is only compared with 0 into bcmp,
   which velt does not have yet.) */
static int differ(const char *x, const char *y, size_t n) {
    while (n && *x == *y) ++x, ++y, --n;
    return n != 0;
}

/* The two files hold the same bytes. */
static int same(const char *a, const char *b) {
    char x[512], y[512];
    int fa = open(a, O_RDONLY), fb = open(b, O_RDONLY), equal = fa >= 0 && fb >= 0;
    while (equal) {
        ssize_t na = read(fa, x, sizeof x), nb = read(fb, y, sizeof y);
        if (na != nb || na < 0 || differ(x, y, (size_t)na)) equal = 0;
        if (na <= 0) break;
    }
    if (fa >= 0) close(fa);
    if (fb >= 0) close(fb);
    return equal;
}

int main(int argc, char **argv) {
    size_t size = 4096;
    struct stat a, b;
    int c;
    while ((c = getopt(argc, argv, "b:")) != -1) {
        if (c != 'b' || atol(optarg) <= 0) {
            fprintf(stderr, "usage: copy [-b size] src dst\n");
            return 2;
        }
        size = (size_t)atol(optarg);
    }
    if (argc - optind != 2) {
        fprintf(stderr, "usage: copy [-b size] src dst\n");
        return 2;
    }
    if (copy_fds(argv[optind], argv[optind + 1], size) != 0) return 1;
    if (stat(argv[optind], &a) != 0 || stat(argv[optind + 1], &b) != 0) return 1;
    printf("sizes %ld and %ld, modes %o and %o, %s\n", (long)a.st_size, (long)b.st_size,
           (unsigned)(a.st_mode & 07777), (unsigned)(b.st_mode & 07777),
           same(argv[optind], argv[optind + 1]) ? "same bytes" : "different bytes");
    {
        char *second = malloc(strlen(argv[optind + 1]) + 3);
        if (!second) return fail("no memory for", "the name");
        sprintf(second, "%s.2", argv[optind + 1]);
        if (copy_streams(argv[optind], second) != 0) return 1;
        printf("%s\n", same(argv[optind], second) ? "same bytes" : "different bytes");
        free(second);
    }
    return 0;
}
