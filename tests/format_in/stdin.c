/* scanf on standard input: the fields of "  42x 7", the character that ended the first one as
   the next read returns it, and 0 (not EOF) once the input is used up. */
#include <stdio.h>

int main(void) {
    int a = -1, b = -1, n = -1, r, c;
    r = scanf("%d%n", &a, &n);
    c = getchar();
    printf("%d %d %d %c\n", r, a, n, c);
    r = scanf("%d", &b);
    printf("%d %d\n", r, b);
    r = scanf("%d", &b);
    c = getchar();
    printf("%d %d\n", r, c);
    return 0;
}
