"""The kernel traffic of the printf family, counted with strace on tests/format_out/traffic:
stdout's lines at their newlines, and on unbuffered streams one write for each string or
floating text together with the characters stored before it."""
import os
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

# Characters wait in the buffer; a string takes them along, and the text stream's line writer
# or the binary stream's direct path hands them over.
c.eq('unbuffered text stream', writes('unbuffered-text'),
     [b'ab1cxyz', b'd\n', b'2.5', b'| 1.00', b'2.500000', b'ab', b'      |'])
c.eq('unbuffered binary stream', writes('unbuffered-binary'),
     [b'ab1c', b'xyz', b'd', b'\n', b'2.5', b'|', b' 1.00', b'2.500000', b'ab', b'      |'])

# A text longer than the formatter's area goes out in pieces of that area; the second text's
# first piece takes along the "|" stored before it.
w = writes('long')
c.eq('long texts: the bytes', b''.join(w),
     b' ' * 392 + b'1.500000|0.5' + b'0' * 499)
c.eq('long texts: pieces', [len(d) for d in w], [320, 80, 321, 182])

# A write that fails in the middle of a call ends the call's output there: what the file holds is
# a prefix of the text, and a later call writes again.
c.eq('a failed write ends the call',
     b''.join(writes('hole', ['-e', 'inject=write:error=EIO:when=2'])), b'ab1cnext|')
c.done()
