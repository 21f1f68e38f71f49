"""The library calls that the compilers emit on their own for maths written in plain C90 (sincos
for the sine and cosine of one argument, float forms, cbrt, exp2) link with velt and give the
right values, at every optimisation a build may use."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
bin_dir = os.path.join(sys.argv[1], '..', 'bin')
src = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'emitted.c')
include = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
c90 = {'acos', 'asin', 'atan', 'atan2', 'cos', 'sin', 'tan', 'cosh', 'sinh', 'tanh', 'exp',
       'frexp', 'ldexp', 'log', 'log10', 'modf', 'pow', 'sqrt', 'ceil', 'fabs', 'floor', 'fmod'}
levels = [['-O1'], ['-O2'], ['-O3'], ['-Os'], ['-O2', '-ffast-math'], ['-Ofast'],
          ['-O2', '-fno-math-errno'], ['-O2', '-std=c89'], ['-O2', '-std=c89', '-ffast-math'],
          # With SSE arithmetic gcc also narrows the double functions of a float to float forms.
          ['-O2', '-ffast-math', '-msse2', '-mfpmath=sse']]
emitted = set()
for flags in levels:
    what = ' '.join(flags)
    obj, exe = 'emitted.o', 'emitted'
    p = run([os.path.join(bin_dir, 'velt-cc'), '-I' + include] + flags +
            ['-c', src, '-o', obj])
    if not c.eq(what + ': compiles', p.returncode, 0):
        print(p.stderr.decode(), file=sys.stderr)
        continue
    nm = run(['nm', '-u', obj]).stdout.decode().split()
    calls = {n for n in nm if n not in ('U',)} - c90
    emitted |= {n for n in calls if not n.startswith(('check', '_sys', '_rt', 'memcpy',
                                                      'memcmp', 'memset'))}
    p = run([os.path.join(bin_dir, 'velt-cc'), obj, '-o', exe])
    if not c.eq(what + ': links', p.returncode, 0):
        print(p.stderr.decode(), file=sys.stderr)
        continue
    p = run(['./' + exe])
    c.eq(what + ': runs', p.returncode, 0) or print(p.stderr.decode(), file=sys.stderr)
# The program is no test unless the compiler did emit such calls.
c.true('sincos emitted somewhere: ' + ' '.join(sorted(emitted)), 'sincos' in emitted)
c.done()
