/*
 * Keeps errno in one static int, reached through its address.
 */
#include <errno.h>

static int errno_value;

int *_rt_errno_ptr() {
    return &errno_value;
}
