"""velt installs into a prefix and both drivers work from there: they find the headers and the
library relative to themselves, compile only with -c, and link objects afterwards. The headers
go below lib/velt, where the host's compiler does not look."""
import os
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
    for d in ('bin/velt-cc', 'bin/velt-c++', 'bin/veltrun', 'lib/libvelt.a',
              'lib/velt/include/stdio.h', 'lib/velt/include/velt/streams.h',
              'lib/velt/include/c++/new', 'lib/velt/libc.a', 'lib/velt/libm.a'):
        c.true(f'installed {d}', os.path.exists(os.path.join(prefix, d)))
    c.true('no header in PREFIX/include', not os.path.exists(os.path.join(prefix, 'include')))
    cc = os.path.join(prefix, 'bin', 'velt-cc')
    cxx = os.path.join(prefix, 'bin', 'velt-c++')
    with open(os.path.join(tmp, 'part.c'), 'w') as f:
        f.write('#include <string.h>\nsize_t measure(const char *s) { return strlen(s); }\n')
    with open(os.path.join(tmp, 'main.c'), 'w') as f:
        f.write('#include <stdio.h>\nsize_t measure(const char *s);\n'
                'int main(int argc, char **argv) {\n'
                '    fputs(argv[argc - 1], stdout);\n'
                '    return (int)measure(argv[argc - 1]);\n}\n')
    with open(os.path.join(tmp, 'main.cpp'), 'w') as f:
        f.write('#include <cstdio>\n#include <new>\n'
                'extern "C" std::size_t measure(const char *s);\n'
                'struct noisy { ~noisy() { std::puts(" bye"); } } object;\n'
                'int main(int argc, char **argv) {\n'
                '    int *n = new int(static_cast<int>(measure(argv[argc - 1])));\n'
                '    std::fputs(argv[argc - 1], stdout);\n'
                '    int r = *n;\n    delete n;\n    return r;\n}\n')
    work = os.path.join(tmp, 'elsewhere')
    os.mkdir(work)
    p = run([cc, '-c', '../part.c', '-o', 'part.o'], cwd=work)
    c.eq('compile only', p.returncode, 0) or print(p.stderr.decode(), file=sys.stderr)
    for driver, main in ((cc, '../main.c'), (cxx, '../main.cpp')):
        name = os.path.basename(driver)
        p = run([driver, '-O2', main, 'part.o', '-o', 'prog'], cwd=work)
        c.eq(f'{name}: compile and link', p.returncode, 0) or print(p.stderr.decode(),
                                                                   file=sys.stderr)
        p = run([os.path.join(work, 'prog'), 'hello'])
        c.eq(f'{name}: the installed program runs', (p.returncode, p.stdout),
             (5, b'hello' + (b' bye\n' if driver == cxx else b'')))
    p = run([os.path.join(prefix, 'bin', 'veltrun'), 'x'])
    c.eq('installed veltrun runs', (p.returncode, p.stdout.endswith(b'arg 1 is <x>\n')),
         (0, True))
c.done()
