/* sscanf over a fixed pool of mixed records, each read with the format of its kind:
   "1234 widget-17 12.5 7 red,green;x 1f3a"       with "%d %s %lf %u %[^;];%c %x%n",
   "temp: -3.75 C, 981 hPa"                       with "%[^:]: %f %c, %ld hPa",
   "  17, -4, 1999, +30"                          with "%d,%d,%d,%d",
   "user=alice uid=1003 gid=100 shell=/bin/sh"    with "user=%s uid=%u gid=%*u shell=%s".
   Every record holds all of its fields, and every value is one that all C libraries read
   alike, so the checksum printed at the end is the same for each of them (the result of the
   last format is left out, since velt counts the suppressed conversion). No arguments; the
   records come from a fixed pseudo-random sequence and are built here, not printed by the
   library. */
#include <stdio.h>
#include <string.h>

#define POOL 512
#define ROUNDS 3000L

static char pool[POOL][96];

static unsigned int x = 12345u;

static unsigned next(unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
}

static char *put_text(char *p, const char *s) {
    while (*s) *p++ = *s++;
    return p;
}

static char *put_num(char *p, unsigned long v, unsigned base) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v % base];
        v /= base;
    } while (v);
    while (n) *p++ = digits[--n];
    return p;
}

/* A decimal with up to six places, sometimes negative. */
static char *put_decimal(char *p) {
    int places = (int)next(7);
    if (next(4) == 0) *p++ = '-';
    p = put_num(p, next(100000), 10);
    if (places) {
        *p++ = '.';
        while (places--) *p++ = (char)('0' + next(10));
    }
    return p;
}

static const char *const words[8] = {"widget", "gear", "bolt-m4", "spring",
                                     "axle",   "nut",  "washer",  "cam"};
static const char *const users[4] = {"alice", "bob", "carol", "dave"};
static const char *const shells[3] = {"/bin/sh", "/bin/bash", "/usr/bin/zsh"};

int main(void) {
    unsigned long sum = 0;
    long r;
    int i;
    for (i = 0; i < POOL; ++i) {
        char *p = pool[i];
        switch (i & 3) {
        case 0:
            p = put_num(p, next(100000), 10);
            *p++ = ' ';
            p = put_text(p, words[next(8)]);
            *p++ = '-';
            p = put_num(p, next(100), 10);
            *p++ = ' ';
            p = put_decimal(p);
            *p++ = ' ';
            p = put_num(p, next(1000), 10);
            p = put_text(p, next(2) ? " red,green;" : " blue;");
            *p++ = (char)('a' + next(26));
            *p++ = ' ';
            p = put_num(p, next(1u << 20), 16);
            break;
        case 1:
            p = put_text(p, next(2) ? "temp: " : "dew point: ");
            p = put_decimal(p);
            p = put_text(p, next(2) ? " C, " : " F, ");
            p = put_num(p, 950 + next(100), 10);
            p = put_text(p, " hPa");
            break;
        case 2: {
            int k;
            for (k = 0; k < 4; ++k) {
                if (k) p = put_text(p, next(2) ? ", " : ",");
                if (next(3) == 0) *p++ = ' ';
                if (next(3) == 0) *p++ = next(2) ? '-' : '+';
                p = put_num(p, next(1u << (4 * (k + 1))), 10);
            }
            break;
        }
        default:
            p = put_text(p, "user=");
            p = put_text(p, users[next(4)]);
            p = put_text(p, " uid=");
            p = put_num(p, 1000 + next(9000), 10);
            p = put_text(p, " gid=");
            p = put_num(p, next(1000), 10);
            p = put_text(p, " shell=");
            p = put_text(p, shells[next(3)]);
            break;
        }
        *p = 0;
    }
    for (r = 0; r < ROUNDS; ++r) {
        for (i = 0; i < POOL; ++i) {
            const char *s = pool[i];
            char a[64], b[64];
            int n = 0, m = 0, k[4];
            unsigned u = 0;
            long l = 0;
            double d = 0;
            float f = 0;
            char c = 0;
            unsigned long w[2];
            switch (i & 3) {
            case 0:
                n = sscanf(s, "%d %s %lf %u %[^;];%c %x%n", &k[0], a, &d, &u, b, &c, &k[1], &m);
                memcpy(w, &d, sizeof w);
                sum = sum * 31 + (unsigned long)(k[0] + k[1] + m) + u + w[0] + w[1] +
                      (unsigned char)a[1] + (unsigned long)strlen(b) + (unsigned char)c;
                break;
            case 1:
                n = sscanf(s, "%[^:]: %f %c, %ld hPa", a, &f, &c, &l);
                memcpy(w, &f, sizeof f);
                sum = sum * 31 + (unsigned long)strlen(a) + w[0] + (unsigned char)c +
                      (unsigned long)l;
                break;
            case 2:
                n = sscanf(s, "%d,%d,%d,%d", &k[0], &k[1], &k[2], &k[3]);
                sum = sum * 31 + (unsigned long)(k[0] ^ k[1] ^ k[2] ^ k[3]);
                break;
            default:
                /* velt counts the suppressed conversion, ISO C does not: the result is
                   left out */
                sscanf(s, "user=%s uid=%u gid=%*u shell=%s", a, &u, b);
                sum = sum * 31 + (unsigned char)a[0] + u + (unsigned long)strlen(b);
                break;
            }
            sum = sum * 7 + (unsigned long)n;
        }
    }
    printf("checksum %lu\n", sum);
    return 0;
}
