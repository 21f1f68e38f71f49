// getdelim and getline: a line of any length, in an array that grows on the heap.
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include "stream.h"

namespace {
constexpr int einval = 22, enomem = 12, eoverflow = 75;
constexpr size_t first_size = 128;
} // namespace

// Reads up to and including the next delim (as an unsigned char) or the end of the file into
// *line, which the call enlarges with realloc (a null *line is allocated, whatever *size says),
// and ends it with a null byte; *size is the array's size. Returns the characters stored
// without the null, or -1 at the end of the file with nothing read, after a read error
// (the stream's error indicator tells), and with errno EINVAL for a null line or size, ENOMEM
// when the array cannot grow (what was read so far stays in it) and EOVERFLOW for a line longer
// than the result can count.
ssize_t getdelim(char **line, size_t *size, int delim, FILE *stream) {
    if (!line || !size) {
        errno = einval;
        return -1;
    }
    char *s = *line;
    size_t cap = s ? *size : 0, n = 0;
    auto d = static_cast<unsigned char>(delim);
    for (;;) {
        int c = _io_take_byte(stream);
        if (c < 0 && (c = fgetc(stream)) == EOF) break;
        if (n + 1 >= cap) {
            if (n >= static_cast<size_t>(INT_MAX)) {
                errno = eoverflow;
                return -1;
            }
            size_t more = cap < first_size ? first_size : cap * 2;
            if (more > static_cast<size_t>(INT_MAX) + 1) more = static_cast<size_t>(INT_MAX) + 1;
            char *t = static_cast<char *>(realloc(s, more));
            if (!t) {
                if (s) s[n] = '\0';
                errno = enomem;
                return -1;
            }
            *line = s = t;
            *size = cap = more;
        }
        s[n++] = static_cast<char>(c);
        if (static_cast<unsigned char>(c) == d) break;
    }
    // With nothing read, nothing was allocated, and the caller's array stays as it was.
    if (!n) return -1;
    s[n] = '\0';
    return static_cast<ssize_t>(n);
}

ssize_t getline(char **line, size_t *size, FILE *stream) {
    return getdelim(line, size, '\n', stream);
}
