/* walk: the sizes of the files below each directory named, in the manner of du.

   usage: walk [-a] [-k] [-d depth] [-s] dir...
     -a  list files too, not only directories
     -k  sizes in kibibytes, rounded up, instead of bytes
     -d  list nothing deeper than depth levels below a named directory
     -s  only the total of each named directory

   Sizes are the files' lengths (st_size), summed up the tree; symbolic links count with their
   own length and are not followed. Entries are taken in name order, so that the output does not
   depend on the order the file system keeps. */
#define _POSIX_C_SOURCE 200809L
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int all, kib, summary, max_depth = -1, failed;

static void show(long size, const char *path) {
    if (kib) size = (size + 1023) / 1024;
    printf("%ld\t%s\n", size, path);
}

static int by_name(const void *a, const void *b) {
    return strcmp(*(char *const *)a, *(char *const *)b);
}

/* The names in a directory but "." and "..", sorted; a null pointer if it cannot be read. */
static char **names_of(const char *path, size_t *count) {
    DIR *d = opendir(path);
    struct dirent *e;
    char **names = NULL;
    size_t n = 0, room = 0;
    if (!d) return NULL;
    while ((e = readdir(d)) != NULL) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        if (n == room) {
            char **grown;
            room = room ? 2 * room : 16;
            grown = realloc(names, room * sizeof *names);
            if (!grown) break;
            names = grown;
        }
        names[n] = malloc(strlen(e->d_name) + 1);
        if (!names[n]) break;
        strcpy(names[n++], e->d_name);
    }
    closedir(d);
    if (n) qsort(names, n, sizeof *names, by_name);
    *count = n;
    return names ? names : calloc(1, sizeof *names);
}

static long walk(const char *path, int depth) {
    struct stat st;
    long total;
    char **names;
    size_t n, i;
    if (lstat(path, &st) != 0) {
        fprintf(stderr, "walk: %s: cannot stat (%s)\n", path,
                errno == ENOENT ? "missing" : "error");
        failed = 1;
        return 0;
    }
    total = (long)st.st_size;
    if (!S_ISDIR(st.st_mode)) {
        if (all && !summary && (max_depth < 0 || depth <= max_depth)) show(total, path);
        return total;
    }
    names = names_of(path, &n);
    if (!names) {
        fprintf(stderr, "walk: %s: cannot read the directory\n", path);
        failed = 1;
        n = 0;
    }
    for (i = 0; i < n; ++i) {
        char *child = malloc(strlen(path) + strlen(names[i]) + 2);
        if (child) {
            sprintf(child, "%s/%s", path, names[i]);
            total += walk(child, depth + 1);
            free(child);
        }
        free(names[i]);
    }
    free(names);
    if (!summary && (max_depth < 0 || depth <= max_depth)) show(total, path);
    return total;
}

int main(int argc, char **argv) {
    int c;
    while ((c = getopt(argc, argv, "akd:s")) != -1) {
        switch (c) {
        case 'a':
            all = 1;
            break;
        case 'k':
            kib = 1;
            break;
        case 's':
            summary = 1;
            break;
        case 'd':
            max_depth = atoi(optarg);
            if (max_depth < 0) {
                fprintf(stderr, "walk: bad depth %s\n", optarg);
                return 2;
            }
            break;
        default:
            fprintf(stderr, "usage: walk [-a] [-k] [-d depth] [-s] dir...\n");
            return 2;
        }
    }
    if (optind == argc) {
        fprintf(stderr, "usage: walk [-a] [-k] [-d depth] [-s] dir...\n");
        return 2;
    }
    for (; optind < argc; ++optind) {
        long total = walk(argv[optind], 0);
        if (summary) show(total, argv[optind]);
    }
    return failed;
}
