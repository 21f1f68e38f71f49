/* Directories read entry by entry. An entry is the kernel's own record, valid until the next
   readdir or closedir of its directory. */
#ifndef _VELT_DIRENT_H
#define _VELT_DIRENT_H

#include <velt/types.h>
#include <sys/types.h>

/* d_type: the kind of file, or DT_UNKNOWN where the file system does not say (then ask stat). */
#define DT_UNKNOWN 0
#define DT_FIFO 1
#define DT_CHR 2
#define DT_DIR 4
#define DT_BLK 6
#define DT_REG 8
#define DT_LNK 10
#define DT_SOCK 12

struct dirent {
    ino_t d_ino;
    int d_off _VELT_INT64;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[256];
};

typedef struct _velt_dir DIR;

_VELT_BEGIN
DIR *opendir(const char *);
/* A null pointer at the end, errno left alone; with errno set when the kernel fails. */
struct dirent *readdir(DIR *);
void rewinddir(DIR *);
int closedir(DIR *);
int dirfd(DIR *);
_VELT_END

#endif
