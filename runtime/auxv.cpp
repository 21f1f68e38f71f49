// The auxiliary vector: the kernel's (type, value) pairs after the environment's null, ended by
// a type of 0. The entry point has found the environment before anything runs.
#include <velt/runtime.h>

unsigned long _rt_aux_value(unsigned long type) {
    if (!_rt_environ) return 0;
    char **e = _rt_environ;
    while (*e) ++e;
    for (auto aux = reinterpret_cast<unsigned long *>(e + 1); aux[0]; aux += 2)
        if (aux[0] == type) return aux[1];
    return 0;
}
