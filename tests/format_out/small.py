"""velt-cc -msmall-printf: the printf family without the floating conversions, chosen when
the program is linked. Such a program prints every other directive as the standard functions do,
takes a floating directive's argument and writes nothing for it, and carries no floating
conversion; without the option the same program prints its floating values. The option is taken
out of a command line that only compiles, and works for C++ too. Neither family links the way of
writing to an unbuffered stream into a program that cannot make one."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import velttest  # noqa: E402

tests_dir = sys.argv[1]
bin_dir = os.path.join(os.path.dirname(tests_dir), 'bin')
cc = os.path.join(bin_dir, 'velt-cc')
cxx = os.path.join(bin_dir, 'velt-c++')
checks = velttest.Checks()
work = tempfile.mkdtemp(prefix='small.', dir='.')

# Every function of the family; the formats are run-time values as well as literals.
PROGRAM = r'''
#include <stdarg.h>
#include <stdio.h>
static int vp(const char *f, ...) {
    va_list ap; int n; va_start(ap, f); n = vprintf(f, ap); va_end(ap); return n;
}
static int vf(FILE *s, const char *f, ...) {
    va_list ap; int n; va_start(ap, f); n = vfprintf(s, f, ap); va_end(ap); return n;
}
static int vs(char *b, const char *f, ...) {
    va_list ap; int n; va_start(ap, f); n = vsprintf(b, f, ap); va_end(ap); return n;
}
const char *volatile run_time = "<%5.1f|%s|%-4d|%Lg>";
int main(void) {
    char b[64];
    int n = printf("%s %d %f %x\n", "a", 1, 2.5, 255);
    n += fprintf(stdout, run_time, 0.25, "b", 2, 3.0L);
    n += sprintf(b, "[%e|%05d]", -1.0, 3);
    n += puts(b) + vp("%g|%c\n", 1e10, 'v') + vf(stdout, "%.2E|%u\n", 0.5, 7u);
    n += vs(b, "%G|%+d", 2.0, 8);
    printf("%s %d\n", b, n);
    return 0;
}
'''
FULL = (b'a 1 2.500000 ff\n<  0.3|b|2   |3>[-1.000000E+00|00003]\n1.000000E+10|v\n'
        b'5.00E-01|7\n2|+8 93\n')
SMALL = b'a 1  ff\n<|b|2   |>[|00003]\n|v\n|7\n|+8 45\n'


def build(compiler, src_name, flags, link_flags=None):
    src = os.path.join(work, src_name)
    with open(src, 'w') as f:
        f.write(PROGRAM)
    exe = src + '.exe'
    if link_flags is None:
        r = velttest.run([compiler, '-Wno-format', *flags, src, '-o', exe])
    else:  # compiled and linked in two steps, the option given to both
        obj = src + '.o'
        r = velttest.run([compiler, '-Wno-format', '-c', *flags, src, '-o', obj])
        if not r.returncode:
            r = velttest.run([compiler, *link_flags, obj, '-o', exe])
    if r.returncode:
        sys.exit(f'building {src_name} {flags} failed: ' + r.stderr.decode(errors='replace'))
    return exe


def output(exe):
    p = velttest.run([exe])
    return p.returncode, p.stdout


def symbols(exe):
    return velttest.run(['nm', '-C', exe]).stdout.decode()


def has_float(exe):
    return 'fmt_put_float' in symbols(exe)


for level in ('-O0', '-O2'):
    full = build(cc, 'full.c', [level])
    small = build(cc, 'small.c', [level, '-msmall-printf'])
    checks.eq(f'{level}: the standard family', output(full), (0, FULL))
    checks.eq(f'{level}: the small family', output(small), (0, SMALL))
    checks.eq(f'{level}: floating conversion linked, without and with the option',
              (has_float(full), has_float(small)), (True, False))
    checks.true(f'{level}: the small program is smaller',
                os.path.getsize(small) < os.path.getsize(full))
    # Only setvbuf makes a stream unbuffered; a program without it has no path for one.
    checks.eq(f'{level}: no unbuffered path without setvbuf',
              ['_io_hold_unbuffered' in symbols(exe) for exe in (full, small)], [False, False])

two = build(cc, 'two.c', ['-O2', '-msmall-printf'], ['-msmall-printf'])
checks.eq('compiled, then linked with the option', (output(two), has_float(two)),
          ((0, SMALL), False))
plus = build(cxx, 'plus.cpp', ['-O2', '-msmall-printf'])
checks.eq('C++ with the option', (output(plus), has_float(plus)), ((0, SMALL), False))
checks.done()
