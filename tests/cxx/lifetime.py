"""Static objects of a velt-c++ program (tests/cxx/lifetime.cpp): constructed before main,
destroyed at exit in the reverse order of their construction, interleaved with the atexit
functions by the order of registration, each once, with the streams still open."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'cxx/lifetime')


def lines(*names):
    return ''.join(n + '\n' for n in names)


p = run([prog, 'order'])
c.eq('order: status', p.returncode, 0)
c.eq('order: globals first, destructors and atexit functions newest first, each local once',
     p.stdout.decode(), lines('g1+', 'g2+', 'main', 'l1+', 'l2+', 'l2-', 'a2', 'l1-', 'a1', 'g2-')
     + 'g1-')
with open('order.log', 'rb') as f:
    c.eq('order: destructors write to a stream the shutdown closes after them', f.read(),
         b'g2 gone\ng1 gone\n')

p = run([prog, 'exit'])
c.eq('exit from a destructor: the others still run once', (p.returncode, p.stdout.decode()),
     (4, lines('g1+', 'g2+', 'main', 'a1', 'g2-') + 'g1-'))

p = run([prog, 'during'])
c.eq('registered while the exit runs: run next', (p.returncode, p.stdout.decode()),
     (0, lines('g1+', 'g2+', 'main', 'a1', 'l2+', 'l2-', 'g2-', 'late') + 'g1-'))

# The order of registration: static i, and after every third one an atexit function.
order = []
for i in range(100):
    order.append(f'd{i} ')
    if i % 3 == 2 and i // 3 < 32:
        order.append(f'a{i // 3} ')
p = run([prog, 'many'])
c.eq('many: status', p.returncode, 0)
c.eq('many: 100 destructors and 32 atexit functions, newest first',
     p.stdout.decode(), lines('g1+', 'g2+', 'main', 'accepted 32, then -1')
     + ''.join(reversed(order)) + 'g2-\ng1-')
# Without atexit in the program the exit has no atexit table; the destructors run all the same.
statics = program(sys.argv[1], 'cxx/statics')
symbols = subprocess.run(['nm', statics], capture_output=True, text=True).stdout.split()
c.eq('statics: atexit is not linked', 'atexit' in symbols, False)
p = run([statics])
c.eq('statics: destructors newest first, without an atexit table', (p.returncode, p.stdout.decode()),
     (0, lines('g1+', 'g2+', 'main', 'l1+', 'l1-', 'g2-', 'g1-')))
c.done()
