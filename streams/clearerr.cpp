#include "stream.h"

void clearerr(FILE *stream) {
    stream->err = 0;
    stream->eof = 0;
}
