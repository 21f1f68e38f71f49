// The indicators, and perror.
#include <errno.h>
#include <string.h>
#include "stream.h"

void clearerr(FILE *stream) {
    stream->err = 0;
    stream->eof = 0;
}

int feof(FILE *stream) {
    return stream->eof;
}

int ferror(FILE *stream) {
    return stream->err;
}

// On stdout, through printf; the text is strerror's, which tells only zero from non-zero.
void perror(const char *s) {
    if (s && *s) printf("%s: ", s);
    printf("%s", strerror(errno));
}
