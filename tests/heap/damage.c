/* Damages the heap as a program with a fault would, then makes one heap call. Its arguments name
   the damage and the call. Four 30-byte blocks a, b, c, d lie side by side (80-byte blocks),
   then a victim block whose bytes the damage may aim a link at. The damage:
     over-XX      a write 60 bytes past a, over b's header, with the byte XX (hex)
     freed-XX     b freed, then the same write over its header and free links
     after-XX     b freed, then 40 bytes XX written into it: over its index node
     left-W, right-W, parent-W, next-W, prev-W
                  b freed, then one word of its node (left, right, parent) or of its header's
                  free links (free_next, free_prev) set to W: wild (an unmapped address),
                  victim (into the victim's bytes, all 0xff) or self (the word's own record)
     requested    the word before a set to 20,000,000: a realloc that moves a must not copy
                  that many bytes
     size         a's size word set to 160, over b: a realloc to 100 bytes must not find them
                  in place
     last         the arena filled up to a last block t of 80 to 159 bytes, with a free 5 MB block below,
                  and t's size word set to 0 and its requested size to 20,000,000: t ends the
                  region, so no next block bears witness to its size. A realloc of t to 4 MB
                  must not copy from past the arena's end, a free of t must not write below it
   Writes "before" with no newline, so that only the shutdown's flush delivers it, then makes
   the call, then "after". "none" damages nothing. At exit it says whether the victim's bytes are as
   they were: a damaged link must never be written through. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>

#define VICTIM 4000

static unsigned char *victim;

static void report(void) {
    int i;
    for (i = 0; i < VICTIM && victim[i] == 0xff; ++i) {
    }
    fputs(i == VICTIM ? " intact\n" : " victim written\n", stdout);
}

static heap_block *header(void *p) {
    return (heap_block *)p - 1;
}

static _heap_node *node_of(void *p) {
    heap_block *h = header(p);
    return (_heap_node *)((char *)h + h->size) - 1;
}

int main(int argc, char **argv) {
    const char *what = argc > 2 ? argv[1] : "", *call = argc > 2 ? argv[2] : "";
    char *a = malloc(30), *b = malloc(30), *c = malloc(30), *d = malloc(30), *t = 0;
    void *word = 0, *self = 0;
    const char *w = strchr(what, '-') ? strchr(what, '-') + 1 : "";
    victim = malloc(VICTIM);
    memset(victim, 0xff, VICTIM);
    atexit(report);

    if (!strcmp(what, "none")) {
    } else if (!strcmp(what, "requested")) {
        header(a)->requested = 20000000; /* within the limit, far beyond a's block */
    } else if (!strcmp(what, "size")) {
        header(a)->size = 160;
    } else if (!strcmp(what, "last")) {
        char *big = malloc(5000000);
        heap_block *rest = header(big)->next; /* the free rest of the region */
        /* all but the last 80 to 159 bytes, which t then takes */
        if (!big || !malloc(rest->size - rest->size % _HEAP_STEP - _HEAP_STEP - _HEAP_HEADER))
            return 2;
        t = malloc(30);
        if (!t || header(t)->next) return 2;
        free(big);
        header(t)->size = 0;
        header(t)->requested = 20000000;
    } else if (!strncmp(what, "over-", 5)) {
        memset(a, (int)strtol(w, 0, 16), 90);
    } else if (!strncmp(what, "freed-", 6)) {
        free(b);
        memset(a, (int)strtol(w, 0, 16), 90);
    } else if (!strncmp(what, "after-", 6)) {
        free(b);
        memset(b, (int)strtol(w, 0, 16), 40);
    } else {
        _heap_node *x;
        free(b);
        x = node_of(b);
        if (!strncmp(what, "left-", 5)) {
            word = &x->left;
            self = x;
        } else if (!strncmp(what, "right-", 6)) {
            word = &x->right;
            self = x;
        } else if (!strncmp(what, "parent-", 7)) {
            word = &x->parent;
            self = x;
        } else if (!strncmp(what, "next-", 5)) {
            word = &header(b)->free_next;
            self = header(b);
        } else if (!strncmp(what, "prev-", 5)) {
            word = &header(b)->free_prev;
            self = header(b);
        } else {
            return 2;
        }
        if (!strcmp(w, "wild"))
            *(void **)word = (void *)0x41414140;
        else if (!strcmp(w, "victim"))
            *(void **)word = victim + 800;
        else if (!strcmp(w, "self"))
            *(void **)word = self;
        else
            return 2;
    }

    fputs("before", stdout);
    if (!strcmp(call, "free-a"))
        free(a); /* b follows a */
    else if (!strcmp(call, "free-b"))
        free(b);
    else if (!strcmp(call, "free-c"))
        free(c); /* b precedes c */
    else if (!strcmp(call, "malloc"))
        free(malloc(10)); /* the first fit: b, when it is free */
    else if (!strcmp(call, "malloc-big"))
        free(malloc(1000)); /* past b, to the rest of the arena */
    else if (!strcmp(call, "realloc-t"))
        t = realloc(t, 4000000);
    else if (!strcmp(call, "free-t"))
        free(t);
    else if (!strcmp(call, "realloc-a"))
        a = realloc(a, 100); /* a grows into b, when it is free */
    else
        return 2;
    fputs(" after", stdout);
    free(d);
    return 0;
}
