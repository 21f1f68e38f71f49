"""scanf reads standard input, from a pipe and from a file, and gives the character that ends a
field back, so that getchar returns it next; at the end of input it returns 0."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
helper = os.path.join(sys.argv[1], 'format_in', 'stdin')
want = b'1 42 4 x\n1 7\n0 -1\n'

p = subprocess.run([helper], input=b'  42x 7', capture_output=True, timeout=60)
c.eq('from a pipe: output', p.stdout, want)
c.eq('from a pipe: status', p.returncode, 0)

with open('input', 'wb') as f:
    f.write(b'  42x 7')
with open('input', 'rb') as f:
    p = run([helper], stdin=f)
c.eq('from a file: output', p.stdout, want)
c.eq('from a file: status', p.returncode, 0)
c.done()
