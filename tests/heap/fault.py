"""A damaged heap ends the process with status 1 through exit: nothing is printed, and output
still buffered in stdout is flushed by the shutdown."""
import sys
sys.path.insert(0, __file__.rsplit('/', 2)[0])
from velttest import Checks, program, run

FATAL = ['double-free', 'double-free-merged', 'foreign-free', 'realloc-freed', 'listed-used',
         'head-free', 'head-malloc', 'head-realloc', 'own-resize', 'own-owner']

c = Checks()
helper = program(sys.argv[1], 'heap/fault')
for what in FATAL:
    p = run([helper, what])
    c.eq(f'{what}: status', p.returncode, 1)
    c.eq(f'{what}: stdout', p.stdout, b'before')
    c.eq(f'{what}: stderr', p.stderr, b'')

p = run([helper, 'foreign-ignored'])
c.eq('foreign-ignored: status', p.returncode, 0)
c.eq('foreign-ignored: stdout', p.stdout, b'beforeafter\n')
c.done()
