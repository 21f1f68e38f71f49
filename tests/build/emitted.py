"""Every call that gcc and clang emit on their own reaches a function of velt's. The corpus
(tests/build/emitted.c and emitted.cpp) is compiled with velt-cc and velt-c++ at -O0 to -O3,
-Os and with -ffast-math, in ISO and GNU modes (gcc's excess precision differs between them),
with the x87 and with SSE arithmetic; every symbol an object needs must be defined by
libvelt.a, and libvelt.a itself needs nothing but what the linker provides and the program's
main. Each routine's results are tested where its family is (tests/runtime/arith64.c,
powi.c, complex.c)."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks  # noqa: E402

c = Checks()
tests = sys.argv[1]
bin_dir = os.path.join(tests, '..', 'bin')
library = os.path.join(tests, '..', 'lib', 'libvelt.a')
here = os.path.dirname(os.path.abspath(__file__))


def symbols(path, defined):
    flags = ['--defined-only'] if defined else ['--undefined-only']
    out = subprocess.run(['nm', '-g'] + flags + [path], capture_output=True, text=True,
                         check=True).stdout
    return {line.split()[-1] for line in out.splitlines() if line and not line.endswith(':')}


have = symbols(library, True)
# What the link itself provides: the bounds of the constructor and destructor arrays, and main.
from_link = {'main'} | {f'__{a}_array_{e}' for a in ('preinit', 'init', 'fini')
                        for e in ('start', 'end')}
c.eq('libvelt.a needs only itself', sorted(symbols(library, False) - have - from_link), [])

levels = ['-O0', '-O1', '-O2', '-O3', '-Os', '-O2 -ffast-math', '-O3 -ffast-math',
          '-Os -ffast-math', '-O2 -msse2 -mfpmath=sse', '-O3 -march=pentium4 -ffast-math']
units = [('velt-cc', 'emitted.c', ['-std=c99', '-std=gnu11']),
         ('velt-c++', 'emitted.cpp', ['-std=c++17', '-std=gnu++20'])]
with tempfile.TemporaryDirectory(dir='.') as tmp:
    obj = os.path.join(tmp, 'unit.o')
    for driver, source, stds in units:
        for std in stds:
            for level in levels:
                cmd = [os.path.join(bin_dir, driver), std] + level.split() + [
                    '-w', '-c', os.path.join(here, source), '-o', obj]
                p = subprocess.run(cmd, capture_output=True, text=True)
                what = f'{source} {std} {level}'
                if not c.eq(f'{what} compiles', p.returncode, 0):
                    print(p.stderr, file=sys.stderr)
                    continue
                c.eq(f'{what}: calls velt lacks', sorted(symbols(obj, False) - have), [])
c.done()
