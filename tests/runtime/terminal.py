"""The terminal after every way a program can end: returning from main, exit, abort, a failed
assert, a heap corruption check, exit at a nested start level and exit from an atexit function.
tests/runtime/terminal runs on a pseudo-terminal in its usual cooked settings; while it runs the
terminal is raw, and afterwards it has exactly the settings it had before."""
import os
import pty
import subprocess
import sys
import termios

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'runtime/terminal')

cases = [('return', 3, b'raw\n'),
         ('exit', 4, b'raw\n'),
         ('abort', 1, b'raw\n'),
         ('assert', 1, b'raw\n'),
         ('double-free', 1, b'raw\n'),
         ('nested', 5, b'raw\nnested status 7\nraw\n'),
         ('atexit-exit', 6, b'raw\n')]
for what, status, out in cases:
    master, slave = pty.openpty()
    before = termios.tcgetattr(slave)
    before[0] |= termios.IXON | termios.ICRNL
    before[3] |= termios.ISIG | termios.ICANON | termios.ECHO | termios.IEXTEN
    termios.tcsetattr(slave, termios.TCSANOW, before)
    p = subprocess.run([prog, what], stdin=slave, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=20)
    c.eq(f'{what}: status and output', (p.returncode, p.stdout), (status, out))
    c.eq(f'{what}: the terminal as it was found', termios.tcgetattr(slave), before)
    os.close(master)
    os.close(slave)
c.done()
