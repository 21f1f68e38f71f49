// Directories: the kernel's linux_dirent64 records, read a buffer at a time and handed out in
// place.
#include "posix/posix.h"
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// struct dirent is the kernel's record, with room for the longest name.
static_assert(offsetof(struct dirent, d_off) == 8 && offsetof(struct dirent, d_reclen) == 16);
static_assert(offsetof(struct dirent, d_type) == 18 && offsetof(struct dirent, d_name) == 19);

constexpr size_t px_dir_load = 8192;

// The kernel fills load bytes at most; the record after them is room enough for a program that
// copies a whole struct dirent from the last entry.
struct _velt_dir {
    int fd;
    unsigned pos;
    unsigned end;
    alignas(8) char buf[px_dir_load + sizeof(struct dirent)];
};

DIR *opendir(const char *path) {
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto d = static_cast<DIR *>(malloc(sizeof(DIR)));
    if (!d) {
        _sys_close(fd);
        return _px_fail(ENOMEM), nullptr;
    }
    d->fd = fd;
    d->pos = d->end = 0;
    return d;
}

struct dirent *readdir(DIR *d) {
    if (d->pos >= d->end) {
        int n = _sys_getdents64(d->fd, d->buf, px_dir_load);
        if (_px_failed(n)) return _px_fail(-n), nullptr;
        if (n == 0) return nullptr;
        d->pos = 0;
        d->end = n;
    }
    auto e = reinterpret_cast<struct dirent *>(d->buf + d->pos);
    d->pos += e->d_reclen;
    return e;
}

void rewinddir(DIR *d) {
    long long at;
    _sys_llseek(d->fd, 0, 0, &at, SEEK_SET);
    d->pos = d->end = 0;
}

int closedir(DIR *d) {
    int fd = d->fd;
    free(d);
    return close(fd);
}

int dirfd(DIR *d) {
    return d->fd;
}
