"""Exit statuses, the shutdown order, output at exit, atexit, nested start levels and the
terminal, each checked on a real process of tests/runtime/lifecycle."""
import os
import pty
import sys
import termios

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'runtime/lifecycle')


def read(name):
    with open(name, 'rb') as f:
        return f.read()


p = run([prog, 'status'])
c.eq('main returning 3', p.returncode, 3)
c.eq('stdout flushed at exit', p.stdout, b'out-partial')
c.eq('stderr flushed at exit', p.stderr, b'err-partial')

p = run([prog, 'exit'])
c.eq('exit(5) deep down', p.returncode, 5)
c.eq('exit does not return', p.stdout, b'before exit')

p = run([prog, 'atexit'])
c.eq('atexit status', p.returncode, 0)
c.eq('atexit: 32 slots, then -1, last registered first',
     p.stdout, b'registered 32, 33rd gives -1\nthird\nsecond\nfirst after 29 more\n')
c.eq('atexit functions run before the streams are closed', read('atexit.txt'),
     b'third second first ')

p, calls = strace([prog, 'stdout-table'], ['write'])
c.eq('stdout naming a table stream: tried once, at its close, never from the freed record',
     ([(w.fd, w.data) for w in calls if w.fd == 99], p.returncode), ([(99, b'owed')], 0))

p = run([prog, 'atexit-exit'], timeout=20)
c.eq('exit inside an atexit function', (p.returncode, p.stdout), (3, b'inner\nlow\n'))

p = run([prog, 'start'])
c.eq('state at main', p.stdout, b'errno 0 constructed 42 nesting 1\natexit\ndestructor\n')

# The shutdown order: atexit functions, table streams in slot order, stdout, stderr, the
# terminal, the exit call.
p, calls = strace([prog, 'order'], ['write', 'close', 'ioctl', 'exit'])
c.eq('order status', p.returncode, 0)
fds = {}
seen = []
for call in calls:
    if call.name == 'write':
        seen.append(('write', call.fd, call.data))
    elif call.name == 'close':
        seen.append(('close', call.fd))
    elif call.name == 'ioctl':
        request = call.args.split(',')[1]
        seen.append(('ioctl', call.fd, 'TCSETS' if 'TCSETS' in request else request.strip()))
    else:
        seen.append(('exit', call.args))
slots = [0, 8, 16, 131, 244, 252]
fd_of = {n: next((s[1] for s in seen if s[0] == 'write' and s[2] == b'slot%d' % n), None)
         for n in slots}
c.eq('every table stream written', [n for n in slots if fd_of[n] is None], [])
tail = [s for s in seen if not (s[0] == 'ioctl' and 'TCGETS' in s[2])]
c.eq('shutdown order', tail, [
    ('ioctl', 0, 'TCSETS'),
    ('write', 1, b'atexit\n'),
] + [call for n in slots for call in (('write', fd_of[n], b'slot%d' % n), ('close', fd_of[n]))] + [
    ('write', 1, b'out'),
    ('write', 2, b'err'),
    ('ioctl', 0, 'TCSETS'),
    ('exit', '0'),
])

p = run([prog, 'nested'])
c.eq('nested: the process ends with the first level\'s exit', p.returncode, 6)
c.eq('nested levels', p.stdout.decode(), ''.join([
    'level2 at 2 with seven\n', 'level2 gave 7 back at 1\n',
    'level2 at 2 with zero\n', 'level2 gave 0 back at 1\n',
    'level2 at 2 with return\n', 'level2 gave 11 back at 1\n',
    'level2 at 2 with three\n', 'level3 at 3\n', 'level3 gave 9\n',
    'level2 gave 4 back at 1\n',
]))
c.eq('a stream opened at level 1 is closed by the final shutdown', read('nested-level1.txt'),
     b'opened at level 1')
c.eq('a stream opened at level 2 survives its level', read('nested-level2.txt'),
     b'opened at level 2' * 4)

p = run([prog, 'damage'], timeout=20)
c.eq('a heap check failing during the shutdown ends the process with 1', p.returncode, 1)
c.eq('damage: stdout still flushed', p.stdout, b'pending')
c.eq('damage: the broken stream was flushed before its buffer was freed',
     read('damage-broken.txt'), b'broken')
c.eq('damage: the streams after it are still closed', read('damage-healthy.txt'), b'healthy')

# Descriptor 0 redirected from a file: the terminal calls fail and nothing else changes.
with open('input.txt', 'wb') as f:
    f.write(b'data\n')
with open('input.txt', 'rb') as f:
    p = run([prog, 'termios'], stdin=f)
c.eq('stdin from a file: status', p.returncode, 0)
c.eq('stdin from a file: no settings', p.stdout,
     b'iflag 0 lflag 0 saved-iflag 0 saved-lflag 0\n')

# A terminal on descriptor 0: raw while the program runs, as found afterwards.
master, slave = pty.openpty()
before = termios.tcgetattr(slave)
before[0] |= termios.IXON | termios.ICRNL
before[3] |= termios.ISIG | termios.ICANON | termios.ECHO | termios.ECHONL | termios.IEXTEN
termios.tcsetattr(slave, termios.TCSANOW, before)
p = run([prog, 'termios'], stdin=slave)
iflag, lflag = before[0], before[3]
c.eq('raw terminal while running', p.stdout.decode(),
     f'iflag {iflag & ~0x400} lflag {lflag & ~0x4b} saved-iflag {iflag} saved-lflag {lflag}\n')
c.eq('terminal restored at exit', termios.tcgetattr(slave), before)
os.close(master)
os.close(slave)

c.done()
