/* The user database, as the system's /etc/passwd holds it. */
#ifndef _VELT_PWD_H
#define _VELT_PWD_H

#include <velt/types.h>
#include <sys/types.h>

struct passwd {
    char *pw_name;
    char *pw_passwd;
    uid_t pw_uid;
    gid_t pw_gid;
    char *pw_gecos;
    char *pw_dir;
    char *pw_shell;
};

_VELT_BEGIN
/* The entry of the user, in a record that the next call overwrites; a null pointer when there
   is none (errno as it was) or the file cannot be read (errno says why). */
struct passwd *getpwuid(uid_t);
_VELT_END

#endif
