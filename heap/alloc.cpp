// Placeholder until the allocation functions land: no memory is handed out.
#include <stdlib.h>

void *malloc(size_t) { return nullptr; }

void free(void *) {}
