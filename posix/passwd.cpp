// getpwuid: the user's line of /etc/passwd, "name:password:uid:gid:gecos:dir:shell".
#include "posix/posix.h"
#include <fcntl.h>
#include <pwd.h>
#include <string.h>

constexpr char px_passwd_file[] = "/etc/passwd";

static struct passwd px_pw;
static char px_pw_line[1024];

// A user or group number: decimal digits only, and no more than 32 bits.
static bool parse_number(char *s, unsigned &value) {
    if (!*s) return false;
    unsigned long long v = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9') return false;
        v = v * 10 + (*s - '0');
        if (v > 0xffffffffULL) return false;
    }
    value = static_cast<unsigned>(v);
    return true;
}

// Splits the line at its colons into the record; false when it has not seven fields or its
// numbers are not numbers.
static bool parse(char *line, struct passwd &pw) {
    char *field[7];
    int n = 0;
    field[n++] = line;
    for (char *p = line; *p; ++p) {
        if (*p != ':') continue;
        if (n == 7) return false;
        *p = 0;
        field[n++] = p + 1;
    }
    if (n != 7) return false;
    unsigned uid, gid;
    if (!parse_number(field[2], uid) || !parse_number(field[3], gid)) return false;
    pw = {field[0], field[1], uid, gid, field[4], field[5], field[6]};
    return true;
}

// The file is read a block at a time; a line longer than the record's buffer is passed over.
struct passwd *getpwuid(uid_t uid) {
    int fd = _sys_open(px_passwd_file, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return _px_fail(-fd), nullptr;
    char block[4096];
    size_t len = 0;
    bool skipping = false, found = false;
    int n;
    while (!found && (n = _sys_read(fd, block, sizeof block)) > 0) {
        for (int i = 0; i < n && !found; ++i) {
            char c = block[i];
            if (c != '\n') {
                if (len < sizeof px_pw_line - 1)
                    px_pw_line[len++] = c;
                else
                    skipping = true;
                continue;
            }
            px_pw_line[len] = 0;
            if (!skipping && parse(px_pw_line, px_pw) && px_pw.pw_uid == uid) found = true;
            len = 0;
            skipping = false;
        }
    }
    // A last line without its newline.
    if (!found && n == 0 && len && !skipping) {
        px_pw_line[len] = 0;
        found = parse(px_pw_line, px_pw) && px_pw.pw_uid == uid;
    }
    _sys_close(fd);
    if (found) return &px_pw;
    if (n < 0) _px_fail(-n);
    return nullptr;
}
