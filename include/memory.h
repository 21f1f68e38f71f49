/* An old name of <string.h>, which some programs still include. */
#ifndef _VELT_MEMORY_H
#define _VELT_MEMORY_H

#include <string.h>

#endif
