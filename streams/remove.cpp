#include <velt/runtime.h>
#include "stream.h"

int remove(const char *path) {
    return _sys_unlink(path) < 0 ? -1 : 0;
}

int rename(const char *old_name, const char *new_name) {
    return _sys_rename(old_name, new_name) < 0 ? -1 : 0;
}
