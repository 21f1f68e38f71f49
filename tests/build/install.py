"""velt installs into a prefix and its drivers work from there: they find the headers and the
library relative to themselves, compile only with -c, and link objects afterwards."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
build_dir = os.path.join(sys.argv[1], '..')
cmake = sys.argv[2]

with tempfile.TemporaryDirectory(dir=os.getcwd()) as tmp:
    prefix = os.path.join(tmp, 'a prefix')  # the drivers cope with a space in the path
    p = run([cmake, '--install', build_dir, '--prefix', prefix])
    c.eq('install', p.returncode, 0) or print(p.stderr.decode(), file=sys.stderr)
    for d in ('bin/velt-cc', 'bin/velt-c++', 'bin/veltrun', 'lib/libvelt.a', 'include/stdio.h',
              'include/velt/streams.h'):
        c.true(f'installed {d}', os.path.exists(os.path.join(prefix, d)))
    cc = os.path.join(prefix, 'bin', 'velt-cc')
    with open(os.path.join(tmp, 'part.c'), 'w') as f:
        f.write('#include <string.h>\nsize_t measure(const char *s) { return strlen(s); }\n')
    with open(os.path.join(tmp, 'main.c'), 'w') as f:
        f.write('#include <stdio.h>\nsize_t measure(const char *s);\n'
                'int main(int argc, char **argv) {\n'
                '    fputs(argv[argc - 1], stdout);\n'
                '    return (int)measure(argv[argc - 1]);\n}\n')
    work = os.path.join(tmp, 'elsewhere')
    os.mkdir(work)
    p = run([cc, '-c', '../part.c', '-o', 'part.o'], cwd=work)
    c.eq('compile only', p.returncode, 0) or print(p.stderr.decode(), file=sys.stderr)
    p = run([cc, '-O2', '../main.c', 'part.o', '-o', 'prog'], cwd=work)
    c.eq('compile and link', p.returncode, 0) or print(p.stderr.decode(), file=sys.stderr)
    p = run([os.path.join(work, 'prog'), 'hello'])
    c.eq('installed program runs', (p.returncode, p.stdout), (5, b'hello'))
    p = run([os.path.join(prefix, 'bin', 'veltrun'), 'x'])
    c.eq('installed veltrun runs', (p.returncode, p.stdout.endswith(b'arg 1 is <x>\n')),
         (0, True))
c.done()
