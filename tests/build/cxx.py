"""The C++ driver's program (tests/build/cxx.cpp) runs constructors and destructors."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
p = run([program(sys.argv[1], 'build/cxx')])
c.eq('status', p.returncode, 0)
c.eq('construction, main, atexit, destruction', p.stdout.decode(),
     'first constructed\nsecond constructed\nmain ok\natexit\nsecond destroyed\n'
     'first destroyed\n')
c.done()
