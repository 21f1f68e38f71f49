"""The kernel traffic of the printf family, counted with strace on tests/format_out/traffic:
stdout's lines at their newlines, on unbuffered streams one write a call, and what a failed write
leaves."""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'format_out/traffic')


def writes(scenario, options=()):
    p, calls = strace(list(options) + [prog, scenario], ['write'])
    c.eq(f'{scenario}: exit status (stderr: {p.stderr.decode(errors="replace")})',
         p.returncode, 0)
    return [call.data for call in calls if call.fd == 1 and call.result >= 0]


c.eq('stdout: one write per line, the rest at exit', writes('stdout'),
     [b'a1b\n', b'two|  2.5|z\n', b'ff\n', b'ab  |1.000000E+00\n', b'tail -7abc12\n'])

# An unbuffered stream gets each call's text before the call returns, in one write while it
# fits the buffer.
for kind in ('text', 'binary'):
    c.eq(f'unbuffered {kind} stream: one write a call', writes('unbuffered-' + kind),
         [b'ab1cxyzd\n', b'2.5| 1.00', b'2.500000', b'ab      |'])

w = writes('long')
c.eq('long texts: the bytes', b''.join(w),
     b' ' * 392 + b'1.500000|0.5' + b'0' * 499 + b' ' * 6999 + b'7|end')
c.eq('long texts: pieces', [len(d) for d in w], [903, 6144, 860])

# A write that fails ends the call's output there, and nothing of that call goes out later.
c.eq('a failed write ends the call',
     b''.join(writes('hole', ['-e', 'inject=write:error=EIO:when=2+2'])), b'ab1next|last')

p = subprocess.run([prog, 'crash'], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
c.eq('unbuffered stdout before stderr and before a crash', (p.returncode, p.stdout),
     (-signal.SIGSEGV, b'out 1|err\nout 2|'))
p = subprocess.run([prog, 'full'], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
c.eq('unbuffered stream on a full device', (p.returncode, p.stdout), (0, b''))
c.done()
