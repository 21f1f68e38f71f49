/* The line sort that sort_file.c and sort_stdout.c share: the whole file read into one block,
   its lines sorted with qsort and strcmp, and written with fputs. The checksum line holds the
   lines and a hash of the sorted text. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int by_text(const void *a, const void *b) {
    return strcmp(*(char *const *)a, *(char *const *)b);
}

static int sort_lines(const char *path, FILE *out) {
    FILE *in = fopen(path, "rb");
    long size;
    char *text, *p, **lines;
    unsigned long n = 0, i, h = 2166136261u;
    if (!in || fseek(in, 0, SEEK_END) || (size = ftell(in)) < 0 || fseek(in, 0, SEEK_SET))
        return 1;
    if (!(text = malloc(size + 1)) || fread(text, 1, size, in) != (size_t)size) return 1;
    fclose(in);
    text[size] = 0;
    for (p = text; *p; ++p) n += *p == '\n';
    if (!(lines = malloc((n + 1) * sizeof *lines))) return 1;
    for (n = 0, p = text; *p; ++n) {
        lines[n] = p;
        p = strchr(p, '\n');
        *p++ = 0;
    }
    qsort(lines, n, sizeof *lines, by_text);
    for (i = 0; i < n; ++i) {
        const char *c;
        if (fputs(lines[i], out) == EOF || putc('\n', out) == EOF) return 1;
        for (c = lines[i]; *c; ++c) h = (h ^ (unsigned char)*c) * 16777619u;
        h = (h ^ '\n') * 16777619u;
    }
    if (out != stdout && fclose(out)) return 1;
    printf("%lu lines sorted, hash %08lx\n", n, h & 0xffffffffu);
    return 0;
}
