// Files by name: removal, the working directory, access checks and symbolic links.
#include "posix/posix.h"
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int unlink(const char *path) {
    return _px_result(_sys_unlink(path));
}

int rmdir(const char *path) {
    return _px_result(_sys_rmdir(path));
}

int chdir(const char *path) {
    return _px_result(_sys_chdir(path));
}

int access(const char *path, int mode) {
    return _px_result(_sys_access(path, mode));
}

int symlink(const char *target, const char *path) {
    return _px_result(_sys_symlink(target, path));
}

// The kernel takes the size as an int; no link is longer than INT_MAX bytes anyway.
ssize_t readlink(const char *path, char *buf, size_t size) {
    if (size > INT_MAX) size = INT_MAX;
    return _px_result(_sys_readlink(path, buf, size));
}

// The kernel's name with its null, or an error; a directory outside the process's root comes
// back as a name that does not begin with "/", which POSIX does not allow: ENOENT.
static char *cwd_into(char *buf, size_t size) {
    int r = _sys_getcwd(buf, size);
    if (_px_failed(r)) return _px_fail(-r), nullptr;
    if (buf[0] != '/') return _px_fail(ENOENT), nullptr;
    return buf;
}

char *getcwd(char *buf, size_t size) {
    if (buf) {
        if (size == 0) return _px_fail(EINVAL), nullptr;
        return cwd_into(buf, size);
    }
    if (size == 0) {
        char name[PATH_MAX];
        if (!cwd_into(name, sizeof name)) return nullptr;
        size = strlen(name) + 1;
        char *copy = static_cast<char *>(malloc(size));
        if (!copy) return _px_fail(ENOMEM), nullptr;
        return static_cast<char *>(memcpy(copy, name, size));
    }
    char *own = static_cast<char *>(malloc(size));
    if (!own) return _px_fail(ENOMEM), nullptr;
    if (cwd_into(own, size)) return own;
    free(own);
    return nullptr;
}
