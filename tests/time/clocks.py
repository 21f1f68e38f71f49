"""time and clock give -1 when the kernel cannot say: strace makes the time and times calls
fail as on a kernel without them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'time/clocks')
p = run([prog])
c.eq('clocks as the kernel keeps them', (p.returncode, p.stderr), (0, b''))
p = run(['strace', '-qq', '-o', os.devnull, '-e', 'trace=time,times',
         '-e', 'inject=time:error=ENOSYS', '-e', 'inject=times:error=ENOSYS',
         prog, 'unavailable'])
c.eq('clocks the kernel refuses', (p.returncode, p.stderr), (0, b''))
c.done()
