"""-fstack-protector with velt (tests/runtime/stack_protector.c): the guard comes from the
kernel's random bytes with a zero low byte, and a broken canary ends the process at once with
a message and status 1: no atexit function, no flush, but the terminal given back."""
import os
import pty
import sys
import termios

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'runtime/stack_protector')

guards = []
for _ in range(2):
    p = run([prog, 'guard'])
    c.eq('guard: status and atexit', (p.returncode, p.stdout.split(b'\n')[1:]),
         (0, [b'atexit', b'']))
    guards.append(int(p.stdout.split(b'\n')[0], 16))
c.true(f'guard: chosen afresh at each start {guards}', guards[0] != guards[1])
c.eq('guard: the low byte is 0', [g & 0xff for g in guards], [0, 0])

master, slave = pty.openpty()
before = termios.tcgetattr(slave)
p = run([prog, 'smash'], stdin=slave)
c.eq('smash: message and status, nothing of the program after it',
     (p.returncode, p.stderr, p.stdout), (1, b'velt: stack smashing detected\n', b''))
c.eq('smash: the terminal given back', termios.tcgetattr(slave), before)
os.close(master)
os.close(slave)
c.done()
