// Communication with the environment: the variables the kernel passed, and no command
// processor.
#include <stdlib.h>
#include <velt/runtime.h>

char *getenv(const char *name) {
    if (!_rt_environ) return nullptr;
    for (char **e = _rt_environ; *e; ++e) {
        const char *n = name;
        const char *v = *e;
        // The entry's name ends at its first "=": "AB=2" is no match for "A", "Q=a=b" none
        // for "Q=a", and an entry without "=" names nothing.
        while (*n && *n == *v && *v != '=') ++n, ++v;
        if (!*n && *v == '=') return const_cast<char *>(v + 1);
    }
    return nullptr;
}

// velt runs no other program: with no command processor, a null command is answered 0 and
// every command fails unrun.
int system(const char *command) {
    return command ? -1 : 0;
}
