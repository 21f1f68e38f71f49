"""What ends a velt-c++ program (tests/cxx/fail.cpp): an allocation that does not fit, a pure
or deleted virtual call, a function-local static used during its own initialisation, a full
heap when a destructor is registered. Each ends through abort: one line on stderr, status 1,
stdout flushed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'cxx/fail')
for what, message in [
    ('large', 'velt: operator new: no room for 40000000 bytes\n'),
    ('pure', 'velt: pure virtual function called\n'),
    ('deleted', 'velt: deleted virtual function called\n'),
    ('recursive', 'velt: a function-local static is used during its own initialisation\n'),
]:
    p = run([prog, what], timeout=20)
    c.eq(what, (p.returncode, p.stderr.decode(), p.stdout), (1, message, b'pending'))
p = run([prog, 'registry'], timeout=20)
c.eq('registry: no room for a destructor', (p.returncode, p.stderr.decode(), p.stdout.decode()),
     (1, 'velt: no room to register the destructor of a static object\n',
      'pending' + ''.join(f'd{i} ' for i in reversed(range(64)))))
c.done()
