/* A small project built with velt through CMake and Meson: a program, a static library of its
   own, and what the build system found out about the C library. */
#include <stdio.h>
#include "found.h"

int words(const char *s);

int main(void) {
    printf("%d words\n", words("built with velt"));
    printf("stdint.h %d, pthread.h %d, printf %d, dlopen %d, exp10 %d\n", HAVE_STDINT_H,
           HAVE_PTHREAD_H, HAVE_PRINTF, HAVE_DLOPEN, HAVE_EXP10);
    return 0;
}
