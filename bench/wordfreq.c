/* Word frequencies, as a text tool counts them: lines read with fgets, split into words with
   strtok, leading digits passed over with strspn, a hash table of nodes from malloc, the nodes
   sorted with qsort by count and then by word, and the twenty commonest printed.
   bench/run input: text

   The checksum line holds the words read, the distinct words and a hash of the sorted order. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct node {
    struct node *next;
    unsigned long count;
    char word[1];
};

#define BUCKETS 4096
static struct node *table[BUCKETS];
static char line[1024];

static unsigned long hash(const char *s) {
    unsigned long h = 2166136261u;
    while (*s) h = (h ^ (unsigned char)*s++) * 16777619u;
    return h;
}

static int by_count(const void *a, const void *b) {
    const struct node *x = *(struct node *const *)a, *y = *(struct node *const *)b;
    if (x->count != y->count) return x->count < y->count ? 1 : -1;
    return strcmp(x->word, y->word);
}

int main(int argc, char **argv) {
    FILE *in;
    unsigned long words = 0, distinct = 0, h = 0, i, n = 0;
    struct node **all, *p;
    char *w;
    if (argc < 2 || !(in = fopen(argv[1], "r"))) return 1;
    while (fgets(line, sizeof line, in)) {
        for (w = strtok(line, " \t\n"); w; w = strtok(NULL, " \t\n")) {
            unsigned long b;
            w += strspn(w, "0123456789");
            if (!*w) continue;
            ++words;
            b = hash(w) % BUCKETS;
            for (p = table[b]; p && strcmp(p->word, w); p = p->next) {
            }
            if (!p) {
                size_t len = strlen(w);
                if (!(p = malloc(sizeof *p + len))) return 1;
                memcpy(p->word, w, len + 1);
                p->count = 0;
                p->next = table[b];
                table[b] = p;
                ++distinct;
            }
            ++p->count;
        }
    }
    fclose(in);
    if (!(all = malloc(distinct * sizeof *all))) return 1;
    for (i = 0; i < BUCKETS; ++i)
        for (p = table[i]; p; p = p->next) all[n++] = p;
    qsort(all, n, sizeof *all, by_count);
    for (i = 0; i < n; ++i) h = h * 31 + hash(all[i]->word) + all[i]->count;
    for (i = 0; i < 20 && i < n; ++i) printf("%7lu %s\n", all[i]->count, all[i]->word);
    printf("%lu words, %lu distinct, order %08lx\n", words, distinct, h & 0xffffffffu);
    return 0;
}
