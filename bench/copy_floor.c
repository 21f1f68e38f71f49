/* The floor for copy_binary.c: the same copy in chunks of 6144 bytes, with one read and one
   write system call per chunk and no stream in between. This is the one workload that is not
   plain ISO C: velt reaches the kernel through its own stubs, the other libraries through
   read and write.
   bench/run input: binary */
#include <stdio.h>

#if defined(__has_include) && __has_include(<velt/runtime.h>)
#include <velt/runtime.h>
#define read_fd _sys_read
#define write_fd _sys_write
#define open_fd(name, flags) _sys_open(name, flags, 0)
#define close_fd _sys_close
#else
#include <fcntl.h>
#include <unistd.h>
#define read_fd read
#define write_fd write
#define open_fd open
#define close_fd close
#endif

#define CHUNK 6144

static char buf[CHUNK];

int main(int argc, char **argv) {
    int in, out;
    long n;
    unsigned long total = 0, sum = 0;
    if (argc < 2 || (in = open_fd(argv[1], 0)) < 0 || (out = open_fd("/dev/null", 1)) < 0)
        return 1;
    while ((n = read_fd(in, buf, CHUNK)) > 0) {
        if (write_fd(out, buf, (size_t)n) != n) return 1;
        total += (unsigned long)n;
        sum += (unsigned char)buf[0];
    }
    if (n < 0) return 1;
    close_fd(out);
    close_fd(in);
    printf("copied %lu bytes, sum %lu\n", total, sum);
    return 0;
}
