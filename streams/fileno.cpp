#include <errno.h>
#include "stream.h"

// The descriptor under a stream: 0, 1 and 2 for the standard ones. A closed stream has none.
int fileno(FILE *stream) {
    if (!stream->is_open) {
        errno = 9; // EBADF
        return -1;
    }
    return stream->fd;
}
