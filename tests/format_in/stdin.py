"""scanf reads standard input, from a pipe, from a file and typed on a terminal, and gives the
character that ends a field back, so that getchar returns it next; at the end of input it
returns 0. On the terminal nothing typed is echoed and delete is a character like any other."""
import os
import pty
import select
import subprocess
import sys
import termios
import time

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

# Typed keys: the third field meets a delete (127), which ends it and is what getchar returns.
# The pty shows only what the program prints, each newline as CR NL.
master, slave = pty.openpty()
p = subprocess.Popen([helper], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
os.close(slave)
end = time.time() + 10
while termios.tcgetattr(master)[3] & termios.ICANON and time.time() < end:
    time.sleep(0.002)
os.write(master, b'  42x 7\x7f8\r')
shown = b''
end = time.time() + 10
while True:
    if select.select([master], [], [], 0.05)[0]:
        try:
            data = os.read(master, 4096)
        except OSError:  # the program has ended and closed the terminal
            break
        if not data:
            break
        shown += data
    elif p.poll() is not None or time.time() > end:
        break
if p.poll() is None:
    p.kill()
p.wait()
os.close(master)
c.eq('typed: what the terminal shows', shown, b'1 42 4 x\r\n1 7\r\n0 127\r\n')
c.eq('typed: status', p.returncode, 0)
c.done()
