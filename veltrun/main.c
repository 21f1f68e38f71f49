/* veltrun: shows where code, heap and stack lie, then lists its arguments or copies one file to
 * another, each side in text or binary mode. Everything it says goes to standard output. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define CHUNK 6144

static char buffer[CHUNK];

static const char *mode_word(const char *mode) {
    return mode[1] ? "binary" : "text";
}

static int is_binary_letter(char c) {
    return c == 'b' || c == 'B';
}

static int copy(const char *in_name, const char *in_mode, const char *out_name,
                const char *out_mode, size_t *got) {
    FILE *in, *out;
    unsigned long total = 0;

    in = strcmp(in_name, "-") == 0 ? stdin : fopen(in_name, in_mode);
    if (!in) {
        printf("failed to open %s for reading\n", in_name);
        return 1;
    }
    /* A failed output leaves the input open: the exit closes it. */
    out = strcmp(out_name, "-") == 0 ? stdout : fopen(out_name, out_mode);
    if (!out) {
        printf("failed to open %s for writing\n", out_name);
        return 1;
    }
    printf("copying from file %s, mode %s\n", in_name, mode_word(in_mode));
    printf("to file %s, mode %s\n", out_name, mode_word(out_mode));

    /* A short count is copied like any other; only a count of 0 ends the copy. */
    while ((*got = fread(buffer, 1, CHUNK, in)) != 0) {
        total += *got;
        fwrite(buffer, 1, *got, out);
        if (ferror(out)) break;
    }
    /* The last write may still be in the output buffer: it goes out before the error check, so
     * that its failure is seen there too and a copy that lost data never reports a count. */
    fflush(out);
    if (ferror(in) || ferror(out)) {
        puts("i/o error");
        return 1;
    }
    printf("%lu bytes copied\n", total);
    fclose(in);
    return fclose(out) == 0 ? 0 : 1;
}

int main(int argc, char **argv) {
    const char *in_mode = "r", *out_mode = "w";
    int first = 0;
    char *m1, *m2;
    size_t got;

    puts("welcome to veltrun");
    /* Through an integer: ISO C has no conversion between function and object pointers. */
    printf("main function is at %p\n", (void *)(unsigned long)main);
    puts("allocating 10 bytes");
    m1 = malloc(10);
    printf("m1 is %p\n", (void *)m1);
    if (m1) memcpy(m1, "ABCDE", 6);
    puts("allocating 20 bytes");
    m2 = malloc(20);
    printf("m2 is %p\n", (void *)m2);
    if (m2) memcpy(m2, "1234", 5);
    printf("stack is around %p\n", (void *)&got);

    if (argc > 1 && argv[1][0] != '-') {
        int i;
        puts("printing arguments");
        printf("argc = %d\n", argc);
        for (i = 0; i < argc; ++i) printf("arg %d is <%s>\n", i, argv[i]);
        return 0;
    }
    if (argc <= 2) {
        puts("usage: veltrun [-bb/-tt/-tb/-bt] <infile> <outfile>");
        puts("default is text to text copy");
        return 1;
    }
    /* With only two arguments the first is the input's name, even though it begins with "-". */
    if (argc >= 4) {
        const char *option = argv[1];
        first = 1;
        if (option[1]) {
            if (is_binary_letter(option[1])) in_mode = "rb";
            if (is_binary_letter(option[2])) out_mode = "wb";
        }
    }
    return copy(argv[first + 1], in_mode, argv[first + 2], out_mode, &got);
}
