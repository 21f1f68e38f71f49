/* Start-up and termination, one scenario per run, chosen by the first argument; the script
   lifecycle.py checks the exit status, the output and the kernel traffic of each. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <velt/heap.h>
#include <velt/runtime.h>
#include <velt/streams.h>
#include "record.h"

#define O_CREATE_TRUNC 0x241

static FILE table_stream[3];
static char table_area[3][64];

/* Puts the record f over a new file into slot `slot` of the stream table. */
static FILE *place_file(FILE *f, char *area, int slot, const char *name) {
    record_init(f, area, 32, _sys_open(name, O_CREATE_TRUNC, 0644), 1, _IOFBF);
    f->slot = slot;
    _io_table[slot] = f;
    return f;
}

static FILE *table_file(int slot, const char *name) {
    return place_file(&table_stream[slot], table_area[slot], slot, name);
}

static void put_number(long v) {
    char buf[16];
    char *p = buf + sizeof buf;
    int negative = v < 0;
    unsigned long u = negative ? 0UL - (unsigned long)v : (unsigned long)v;
    *--p = 0;
    do *--p = (char)('0' + u % 10);
    while (u /= 10);
    if (negative) *--p = '-';
    fputs(p, stdout);
}

static int fillers_run;
static void first(void) {
    fputs("first after ", stdout);
    put_number(fillers_run);
    puts(" more");
    fputs("first ", &table_stream[0]);
}
static void second(void) {
    puts("second");
    fputs("second ", &table_stream[0]);
}
static void third(void) {
    puts("third");
    fputs("third ", &table_stream[0]);
}
static void nothing(void) {
    ++fillers_run;
}

static void leave(int status) {
    exit(status);
}

static int level_status;
static int level3(int argc, char **argv) {
    (void)argc;
    (void)argv;
    fputs("level3 at ", stdout);
    put_number(_rt_nesting);
    puts("");
    exit(9);
}
static int level2(int argc, char **argv) {
    fputs("level2 at ", stdout);
    put_number(_rt_nesting);
    fputs(" with ", stdout);
    fputs(argv[argc - 1], stdout);
    puts("");
    if (!_io_table[1]) table_file(1, "nested-level2.txt");
    fputs("opened at level 2", &table_stream[1]);
    if (strcmp(argv[argc - 1], "three") == 0) {
        char *args[] = {"level3", 0};
        _rt_main_ptr = level3;
        level_status = _rt_start(1, args);
        fputs("level3 gave ", stdout);
        put_number(level_status);
        puts("");
        exit(4);
    }
    if (strcmp(argv[argc - 1], "return") == 0) return 11;
    leave(strcmp(argv[argc - 1], "zero") == 0 ? 0 : 7);
    return -1;
}

static int nested(void) {
    static const char *const how[] = {"seven", "zero", "return", "three"};
    unsigned i;
    table_file(0, "nested-level1.txt");
    fputs("opened at level 1", &table_stream[0]);
    _rt_main_via_ptr = 1;
    for (i = 0; i < sizeof how / sizeof how[0]; ++i) {
        char *args[] = {"level2", (char *)how[i], 0};
        int status;
        _rt_main_ptr = level2;
        status = _rt_start(2, args);
        fputs("level2 gave ", stdout);
        put_number(status);
        fputs(" back at ", stdout);
        put_number(_rt_nesting);
        puts("");
    }
    exit(6);
}

/* volatile: a compiler may otherwise run the constructor at compile time, before the preinit
   function, and drop it from .init_array. */
static volatile int constructed;
static int announce_destructor;
static void preinit(void) {
    constructed = 4;
}
/* Not const: a const entry makes clang's section read-only, and a read-only section beside the
   writable .init_array puts code and data in one writable, executable segment. */
__attribute__((section(".preinit_array"), used)) static void (*preinit_entry)(void) = preinit;
__attribute__((constructor)) static void construct(void) {
    constructed = constructed * 10 + 2;
}
__attribute__((destructor)) static void destruct(void) {
    if (announce_destructor) puts("destructor");
}

static void mark(void) {
    _sys_write(1, "atexit\n", 7);
}
static void low(void) {
    puts("low");
}
static void inner(void) {
    puts("inner");
    exit(3);
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    int i;
    if (strcmp(what, "status") == 0) {
        fputs("out-partial", stdout);
        fputs("err-partial", stderr);
        return 3;
    }
    if (strcmp(what, "exit") == 0) {
        fputs("before exit", stdout);
        leave(5);
        puts("after exit");
        return 0;
    }
    if (strcmp(what, "atexit") == 0) {
        int results = 0;
        table_file(0, "atexit.txt");
        results += atexit(first) == 0;
        results += atexit(second) == 0;
        results += atexit(third) == 0;
        for (i = 3; i < 32; ++i) results += atexit(nothing) == 0;
        fputs("registered ", stdout);
        put_number(results);
        fputs(", 33rd gives ", stdout);
        put_number(atexit(nothing));
        puts("");
        return 0;
    }
    if (strcmp(what, "order") == 0) {
        /* Slots at both ends of the table and of groups of eight, placed out of order. */
        static const int slots[] = {252, 8, 131, 0, 244, 16};
        static FILE records[6];
        static char areas[6][64];
        char name[24];
        for (i = 0; i < 6; ++i) {
            FILE *f;
            sprintf(name, "order-slot%d.txt", slots[i]);
            f = place_file(&records[i], areas[i], slots[i], name);
            fprintf(f, "slot%d", slots[i]);
        }
        atexit(mark);
        fputs("out", stdout);
        fputs("err", stderr);
        return 0;
    }
    if (strcmp(what, "nested") == 0) return nested();
    if (strcmp(what, "stdout-table") == 0) {
        /* stdout pointed at a stream of the table: the shutdown closes and frees that stream,
           and must not flush it again through stdout afterwards. Its descriptor refuses the
           write, so that the bytes are still owed when the record is freed. */
        FILE *f = malloc(sizeof(FILE));
        record_init(f, malloc(BUFSIZ + 8), BUFSIZ, 99, 1, _IOFBF);
        f->user_buf = 0;
        f->permanent = 0;
        _io_table[0] = f;
        stdout = f;
        fputs("owed", stdout);
        return 0;
    }
    if (strcmp(what, "atexit-exit") == 0) {
        /* an exit from inside an atexit function runs the functions not yet run, once */
        atexit(low);
        atexit(inner);
        return 0;
    }
    if (strcmp(what, "damage") == 0) {
        /* A stream whose buffer's block header is overwritten: freeing it at the shutdown
           ends the process with status 1, and the shutdown still finishes the other work. */
        FILE *broken = malloc(sizeof(FILE));
        char *area = malloc(BUFSIZ + 8);
        record_init(broken, area, BUFSIZ, _sys_open("damage-broken.txt", O_CREATE_TRUNC, 0644), 1,
                    _IOFBF);
        broken->user_buf = 0;
        broken->permanent = 0;
        _io_table[0] = broken;
        table_file(1, "damage-healthy.txt");
        fputs("broken", broken);
        fputs("healthy", &table_stream[1]);
        fputs("pending", stdout);
        ((heap_block *)((unsigned long)area - _HEAP_HEADER))->used = 0;
        return 0;
    }
    if (strcmp(what, "start") == 0) {
        /* the state main finds: errno 0, constructors run, the first level */
        atexit(mark);
        announce_destructor = 1;
        fputs("errno ", stdout);
        put_number(errno);
        fputs(" constructed ", stdout);
        put_number(constructed);
        fputs(" nesting ", stdout);
        put_number(_rt_nesting);
        puts("");
        return 0;
    }
    if (strcmp(what, "termios") == 0) {
        struct _rt_termios now;
        memset(&now, 0, sizeof now);
        _sys_ioctl(0, _RT_TCGETS, &now);
        fputs("iflag ", stdout);
        put_number((long)now.c_iflag);
        fputs(" lflag ", stdout);
        put_number((long)now.c_lflag);
        fputs(" saved-iflag ", stdout);
        put_number((long)_rt_saved_termios.c_iflag);
        fputs(" saved-lflag ", stdout);
        put_number((long)_rt_saved_termios.c_lflag);
        puts("");
        return 0;
    }
    puts("unknown scenario");
    return 100;
}
