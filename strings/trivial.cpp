// Two entries that do nothing, for tables of functions that need a harmless one.
#include <velt/strings.h>

int _util_return_zero() {
    return 0;
}

void _util_no_op() {}

extern "C" int velt_return_zero(void) __attribute__((alias("_util_return_zero")));
extern "C" void velt_no_op(void) __attribute__((alias("_util_no_op")));
