#include <errno.h>
#include <string.h>
#include "stream.h"

// On stdout, through printf; the text is strerror's, which tells only zero from non-zero.
void perror(const char *s) {
    if (s && *s) printf("%s: ", s);
    printf("%s", strerror(errno));
}
