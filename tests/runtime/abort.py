"""raise(1), abort and a failed assert end the process with status 1 through the normal
shutdown (atexit functions run, streams flushed), whatever handler signal 1 has, and without a
single signal-related system call: handlers live only in the process."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'runtime/signal')
source = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'signal.c')
with open(source) as f:
    lines = f.read().split('\n')


def line_of(text):
    return next(i + 1 for i, line in enumerate(lines) if text in line)


def message(expr):
    return f'Assertion failed: {expr}, file {source}, line {line_of(f"assert({expr});")}\n'


# scenario: (stdout, stderr); every one ends with status 1.
cases = {
    'raise': (b'pendingatexit\n', b'err'),
    'abort': (b'pendingatexit\n', b'err'),
    'abort-handler': (b'pendinghandler 1\natexit\n', b'err'),
    'abort-ignored': (b'pendingatexit\n', b'err'),
    'default-again': (b'pendingatexit\n', b'err'),
    'assert': (b'pendingatexit\n', ('err' + message('1 + 1 == 3')).encode()),
    'assert-handler': (b'pendinghandler 1\natexit\n',
                       ('err' + message('sizeof(int) == 2')).encode()),
}
for name, (out, err) in cases.items():
    p, calls = strace([prog, name], ['%signal', 'exit', 'exit_group'])
    c.eq(f'{name}: status, stdout, stderr', (p.returncode, p.stdout, p.stderr), (1, out, err))
    c.eq(f'{name}: the kernel sees no signal call, only the exit',
         [(call.name, call.args) for call in calls], [('exit', '1')])
c.done()
