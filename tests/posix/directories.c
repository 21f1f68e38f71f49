/* Directories: every entry once with its name, inode and type, "." and ".." included; more
   entries than one kernel load; rewinddir; the end with errno untouched; and missing, non-
   directory and closed directories. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "check.h"

#define SENTINEL 12345
#define MANY 600 /* names of 40 bytes: several loads of the kernel's records */

static char seen[MANY];

static int walk(DIR *d, int *dots, int *others) {
    struct dirent *e;
    int count = 0;
    memset(seen, 0, sizeof seen);
    *dots = *others = 0;
    errno = SENTINEL;
    while ((e = readdir(d)) != NULL) {
        int n;
        ++count;
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) {
            ++*dots;
            CHECK_INT(e->d_type, DT_DIR);
        } else if (sscanf(e->d_name, "entry-%d-", &n) == 1 && n >= 0 && n < MANY &&
                   strlen(e->d_name) == 40) {
            struct stat st;
            char path[8 + sizeof e->d_name];
            ++seen[n];
            sprintf(path, "tree/%s", e->d_name);
            CHECK_INT(lstat(path, &st), 0);
            CHECK_INT_CASE(e->d_name, e->d_ino == st.st_ino, 1);
            CHECK_INT_CASE(e->d_name, e->d_type,
                           n % 3 == 0   ? DT_DIR
                           : n % 3 == 1 ? DT_REG
                                        : DT_LNK);
        } else {
            ++*others;
        }
    }
    CHECK_INT(errno, SENTINEL); /* the end is no error */
    return count;
}

static void entry_name(char *name, int i) {
    sprintf(name, "tree/entry-%d-", i);
    memset(name + strlen(name), 'x', 45 - strlen(name));
    name[45] = 0; /* "tree/" and 40 bytes */
}

/* What an earlier run left. */
static void clean(void) {
    char name[64];
    int i;
    for (i = 0; i < MANY; ++i) {
        entry_name(name, i);
        if (rmdir(name) != 0) unlink(name);
    }
    rmdir("tree");
    rmdir("empty");
}

int main(void) {
    DIR *d;
    int i, dots, others, n;
    char name[64];
    clean();
    CHECK_INT(mkdir("tree", 0755), 0);
    for (i = 0; i < MANY; ++i) {
        entry_name(name, i);
        if (i % 3 == 0) {
            CHECK_INT(mkdir(name, 0755), 0);
        } else if (i % 3 == 1) {
            close(open(name, O_WRONLY | O_CREAT, 0644));
        } else {
            CHECK_INT(symlink("nowhere", name), 0);
        }
    }
    d = opendir("tree");
    if (!CHECK(d != NULL)) return check_done();
    CHECK(dirfd(d) > 2);
    CHECK_INT(walk(d, &dots, &others), MANY + 2);
    CHECK_INT(dots, 2);
    CHECK_INT(others, 0);
    for (i = 0, n = 0; i < MANY; ++i) n += seen[i] == 1;
    CHECK_INT(n, MANY);
    CHECK(readdir(d) == NULL); /* still at the end */
    rewinddir(d);
    CHECK_INT(walk(d, &dots, &others), MANY + 2);
    for (i = 0, n = 0; i < MANY; ++i) n += seen[i] == 1;
    CHECK_INT(n, MANY);
    CHECK_INT(closedir(d), 0);

    /* An empty directory has its two entries only. */
    mkdir("empty", 0755);
    d = opendir("empty");
    CHECK_INT(walk(d, &dots, &others), 2);
    CHECK_INT(closedir(d), 0);

    errno = SENTINEL;
    CHECK(opendir("no-such") == NULL);
    CHECK_INT(errno, ENOENT);
    CHECK(opendir("tree/entry-1-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx") == NULL);
    CHECK_INT(errno, ENOTDIR);
    CHECK(opendir("") == NULL);
    CHECK_INT(errno, ENOENT);
    CHECK(opendir(NULL) == NULL);
    CHECK_INT(errno, EFAULT);
    /* A directory whose descriptor the program closed behind its back: EBADF, no crash. */
    d = opendir("empty");
    close(dirfd(d));
    errno = SENTINEL;
    CHECK(readdir(d) == NULL);
    CHECK_INT(errno, EBADF);
    CHECK_INT(closedir(d), -1);
    CHECK_INT(errno, EBADF);
    clean();
    return check_done();
}
