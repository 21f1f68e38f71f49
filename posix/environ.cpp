// setenv and unsetenv: changes to the environment that getenv reads.
#include "posix/posix.h"
#include <stdlib.h>
#include <string.h>

// The first change copies the kernel's pointer array into the heap, with room to grow. The
// strings that setenv makes are never freed: a pointer that getenv gave out stays valid.
static char **px_env_owned;
static size_t px_env_room;

static bool valid_name(const char *name) {
    return name && *name && !strchr(name, '=');
}

static size_t env_count() {
    size_t n = 0;
    if (_rt_environ)
        while (_rt_environ[n]) ++n;
    return n;
}

// The slot of the entry for name, or the null at the end.
static char **env_find(const char *name, size_t len) {
    char **e = _rt_environ;
    for (; *e; ++e)
        if (!strncmp(*e, name, len) && (*e)[len] == '=') break;
    return e;
}

static bool env_make_room(size_t n) {
    if (px_env_owned && px_env_owned == _rt_environ && n + 1 < px_env_room) return true;
    size_t room = 2 * n + 16;
    auto grown = static_cast<char **>(malloc(room * sizeof(char *)));
    if (!grown) return false;
    if (n) memcpy(grown, _rt_environ, n * sizeof(char *));
    grown[n] = nullptr;
    free(px_env_owned);
    px_env_owned = _rt_environ = grown;
    px_env_room = room;
    return true;
}

int setenv(const char *name, const char *value, int overwrite) {
    if (!valid_name(name)) return _px_fail(EINVAL);
    size_t n = env_count();
    if (!env_make_room(n)) return _px_fail(ENOMEM);
    size_t len = strlen(name);
    char **slot = env_find(name, len);
    if (*slot && !overwrite) return 0;
    size_t vlen = strlen(value);
    auto entry = static_cast<char *>(malloc(len + vlen + 2));
    if (!entry) return _px_fail(ENOMEM);
    memcpy(entry, name, len);
    entry[len] = '=';
    memcpy(entry + len + 1, value, vlen + 1);
    if (!*slot) slot[1] = nullptr;
    *slot = entry;
    return 0;
}

// Every entry of the name goes, also one the kernel passed twice.
int unsetenv(const char *name) {
    if (!valid_name(name)) return _px_fail(EINVAL);
    if (!_rt_environ) return 0;
    size_t len = strlen(name);
    char **to = _rt_environ;
    for (char **e = _rt_environ; *e; ++e)
        if (strncmp(*e, name, len) || (*e)[len] != '=') *to++ = *e;
    *to = nullptr;
    return 0;
}
