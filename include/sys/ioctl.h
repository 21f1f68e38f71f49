/* Device control: the request goes to the kernel as it is, with its one argument. */
#ifndef _VELT_SYS_IOCTL_H
#define _VELT_SYS_IOCTL_H

#include <velt/types.h>

#define TCGETS 0x5401
#define TCSETS 0x5402
#define TIOCGWINSZ 0x5413
#define TIOCSWINSZ 0x5414
#define FIONREAD 0x541B
#define FIONBIO 0x5421

struct winsize {
    unsigned short ws_row;
    unsigned short ws_col;
    unsigned short ws_xpixel;
    unsigned short ws_ypixel;
};

_VELT_BEGIN
int ioctl(int, unsigned long, ...);
_VELT_END

#endif
