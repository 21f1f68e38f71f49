// The two indicators; clearerr, which clears them, has a file of its own.
#include "stream.h"

int feof(FILE *stream) {
    return stream->eof;
}

int ferror(FILE *stream) {
    return stream->err;
}
