#include <errno.h>
#include "stream.h"

constexpr int ebadf = 9;

// The descriptor under a stream: 0, 1 and 2 for the standard ones. A closed stream has none.
int fileno(FILE *stream) {
    if (!stream->is_open) {
        errno = ebadf;
        return -1;
    }
    return stream->fd;
}
