// mkstemp and mkstemp64: a new file of a name nobody else has, for the owner alone.
#include "posix/posix.h"
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

constexpr int px_temp_tries = 1000;
constexpr char px_temp_letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The names need not be secret, only unlikely to be taken: O_EXCL makes the kernel refuse any
// name that exists, a symbolic link too, whether or not it points anywhere.
static unsigned long long px_temp_state;

static unsigned long long next_random() {
    if (!px_temp_state) {
        timeval tv;
        _sys_gettimeofday(&tv, nullptr);
        px_temp_state = (static_cast<unsigned long long>(tv.tv_usec) << 32 ^ tv.tv_sec ^
                         static_cast<unsigned long long>(_sys_getpid()) << 16) |
                        1;
    }
    // xorshift64*
    px_temp_state ^= px_temp_state >> 12;
    px_temp_state ^= px_temp_state << 25;
    px_temp_state ^= px_temp_state >> 27;
    return px_temp_state * 2685821657736338717ULL;
}

static int make_temp(char *name, int flags) {
    if (!name) return _px_fail(EINVAL);
    size_t len = strlen(name);
    if (len < 6 || strcmp(name + len - 6, "XXXXXX")) return _px_fail(EINVAL);
    char *x = name + len - 6;
    for (int i = 0; i < px_temp_tries; ++i) {
        unsigned long long r = next_random();
        for (int k = 0; k < 6; ++k) x[k] = px_temp_letters[static_cast<unsigned>(r >> 10 * k) % 62];
        int fd = _sys_open(name, flags | O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) return fd;
        if (fd != -EEXIST) return _px_fail(-fd);
    }
    return _px_fail(EEXIST);
}

int mkstemp(char *name) {
    return make_temp(name, 0);
}

// A program with a 64-bit off_t gets a descriptor that can go past 2 GiB, as from its open.
int mkstemp64(char *name) {
    return make_temp(name, O_LARGEFILE);
}
