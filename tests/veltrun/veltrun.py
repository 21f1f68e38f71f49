"""veltrun as a newcomer runs it: the diagnostics, the argument listing, the usage text, and
copies in every mode (text, binary, standard input and output, failures), each checked for
its whole output, its exit status, the copied bytes and, where it matters, its kernel traffic."""
import os
import random
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, strace  # noqa: E402

c = Checks()
prog = sys.argv[2]
CHUNK = 6144


def symbols():
    nm = shutil.which('nm')
    if nm is None:
        raise SystemExit('nm is needed for this test (binutils)')
    out = subprocess.run([nm, prog], stdout=subprocess.PIPE, check=True).stdout.decode()
    return {f[2]: int(f[0], 16) for f in (line.split() for line in out.splitlines())
            if len(f) == 3}


sym = symbols()
# The addresses come from the program's symbol table: the heap is fresh when main starts, so
# its first block lies 48 bytes into the arena and the second one 80-byte unit after it.
head = ['welcome to veltrun',
        f'main function is at {sym["main"]:08X}',
        'allocating 10 bytes',
        f'm1 is {sym["_heap_arena"] + 48:08X}',
        'allocating 20 bytes',
        f'm2 is {sym["_heap_arena"] + 128:08X}']
stack_line = re.compile(r'stack is around ([0-9A-F]{8,})$')
usage = ['usage: veltrun [-bb/-tt/-tb/-bt] <infile> <outfile>', 'default is text to text copy']


def veltrun(what, args, stdin=subprocess.DEVNULL, stdout=None, traced=None, strace_options=()):
    """Runs veltrun; checks the seven diagnostic lines (unless stdout is redirected) and that
    nothing goes to stderr. Returns (the bytes after the diagnostics, the exit status[, the
    traced calls])."""
    if traced:
        p, calls = strace(list(strace_options) + [prog] + args, traced, stdin=stdin,
                          stdout=stdout)
    else:
        p = subprocess.run([prog] + args, stdin=stdin, stdout=stdout or subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=60)
    c.eq(f'{what}: nothing on stderr', p.stderr, b'')
    out = p.stdout or b''
    if stdout is None:
        lines = out.split(b'\n', 7)
        c.eq(f'{what}: the first six lines', [x.decode('latin-1') for x in lines[:6]], head)
        m = stack_line.match(lines[6].decode('latin-1')) if len(lines) > 6 else None
        if c.true(f'{what}: the stack line ({lines[6:7]})', m):
            c.true(f'{what}: the stack above the program\'s data',
                   int(m.group(1), 16) > sym['_end'])
        out = lines[7] if len(lines) > 7 else b''
    return (out, p.returncode, calls) if traced else (out, p.returncode)


def text(lines):
    return ''.join(x + '\n' for x in lines).encode()


def put(name, data):
    with open(name, 'wb') as f:
        f.write(data)


def get(name):
    with open(name, 'rb') as f:
        return f.read()


def gone(*names):
    for n in names:
        if os.path.lexists(n):
            os.unlink(n)


def copy_lines(src, src_mode, dst, dst_mode, count):
    return text([f'copying from file {src}, mode {src_mode}', f'to file {dst}, mode {dst_mode}',
                 f'{count} bytes copied'])


# Everything but a copy, and the copies that cannot start.
gone('-bb', 'x', 'out', 'missing')
cases = [
    ('no arguments', [], text(usage), 1),
    ('-bb alone', ['-bb'], text(usage), 1),
    ('- alone', ['-'], text(usage), 1),
    ('a b', ['a', 'b'], text(['printing arguments', 'argc = 3', f'arg 0 is <{prog}>',
                               'arg 1 is <a>', 'arg 2 is <b>']), 0),
    ('an option after the first argument', ['a', '-bb', 'in', 'out'],
     text(['printing arguments', 'argc = 5', f'arg 0 is <{prog}>', 'arg 1 is <a>',
           'arg 2 is <-bb>', 'arg 3 is <in>', 'arg 4 is <out>']), 0),
    ('an empty first argument', ['', 'b'],
     text(['printing arguments', 'argc = 3', f'arg 0 is <{prog}>', 'arg 1 is <>',
           'arg 2 is <b>']), 0),
    ('-bb x: a file named -bb is read', ['-bb', 'x'], text(['failed to open -bb for reading']), 1),
    ('a missing input', ['-bb', 'missing', 'out'], text(['failed to open missing for reading']),
     1),
    ('an output in a missing directory', ['-tt', '/dev/null', 'nodir/out'],
     text(['failed to open nodir/out for writing']), 1),
]
for what, args, want, status in cases:
    out, st = veltrun(what, args)
    c.eq(f'{what}: the rest of the output', out, want)
    c.eq(f'{what}: exit status', st, status)
c.eq('a missing input: neither output file is created',
     [os.path.lexists(n) for n in ('x', 'out')], [False, False])

# The option's second and third characters choose the sides' modes; only the input's mode
# changes the bytes, since text output is written untranslated.
sample = b'one\r\ntwo\rthree\r\r\n\n\r\nend\r'
as_text = b'one\ntwo\rthree\r\n\n\nend\r'
for option, in_word, out_word in [('-bb', 'binary', 'binary'), ('-tt', 'text', 'text'),
                                  ('-tb', 'text', 'binary'), ('-bt', 'binary', 'text'),
                                  ('-Bb', 'binary', 'binary'), ('-tB', 'text', 'binary'),
                                  ('-q', 'text', 'text'), ('-', 'text', 'text'),
                                  ('-b', 'binary', 'text'), ('-xb', 'text', 'binary')]:
    put('in', sample)
    gone('out')
    want = sample if in_word == 'binary' else as_text
    out, st = veltrun(option, [option, 'in', 'out', 'ignored'])
    c.eq(f'{option}: messages', out, copy_lines('in', in_word, 'out', out_word, len(want)))
    c.eq(f'{option}: exit status', st, 0)
    c.eq(f'{option}: the copy', get('out'), want)

# Two arguments: text to text. An empty file copies to an empty file.
put('-in', sample)
gone('out')
out, st = veltrun('two arguments', ['-in', 'out'])
c.eq('two arguments: text to text', (out, st, get('out')),
     (copy_lines('-in', 'text', 'out', 'text', len(as_text)), 0, as_text))
put('in', b'')
put('out', b'old contents')
out, st = veltrun('an empty file', ['-bb', 'in', 'out'])
c.eq('an empty file', (out, st, get('out')), (copy_lines('in', 'binary', 'out', 'binary', 0), 0,
                                              b''))

# The README's first command: the sample's 209 bytes in three CR LF lines become 206.
out, st = veltrun('the sample', ['-tt', sys.argv[3], 'out'])
readme = get(sys.argv[3])
c.eq('the sample', (len(readme), readme.count(b'\r\n'), out, st, get('out')),
     (209, 3, copy_lines(sys.argv[3], 'text', 'out', 'text', 206), 0,
      readme.replace(b'\r\n', b'\n')))

# Text to text over many chunks: pairs split by a chunk's end, lone carriage returns and runs
# of them; the count is the bytes delivered after the translation.
rng = random.Random(8)
data = bytearray(rng.choice(b'ab\r\n') for _ in range(5 * CHUNK + 77))
data[CHUNK - 1:CHUNK + 1] = b'\r\n'
data[2 * CHUNK - 1:2 * CHUNK + 1] = b'\rx'
data[-1:] = b'\r'
data = bytes(data)
put('in', data)
out, st = veltrun('CR LF over chunks', ['-tt', 'in', 'out'])
want = data.replace(b'\r\n', b'\n')
c.eq('CR LF over chunks', (out, st, get('out') == want),
     (copy_lines('in', 'text', 'out', 'text', len(want)), 0, True))

# Binary copies are byte-exact at every size; whole chunks go to the kernel as they come, the
# last short one when the output is closed.
for size in [1, 2, 100, CHUNK - 1, CHUNK, CHUNK + 1, 2 * CHUNK, 2 * CHUNK + 1, 3 * CHUNK - 1,
             10 * CHUNK + 4321, 1 << 20]:
    data = rng.randbytes(size)
    put('in', data)
    gone('out')
    out, st, calls = veltrun(f'binary {size}', ['-bb', 'in', 'out'], traced=['open', 'write'])
    c.eq(f'binary {size}: messages and copy', (out, st, get('out') == data),
         (copy_lines('in', 'binary', 'out', 'binary', size), 0, True))
    fd = [x.result for x in calls if x.name == 'open' and x.data == b'out']
    writes = [x.count for x in calls if x.name == 'write' and fd and x.fd == fd[0]]
    c.eq(f'binary {size}: the writes of the copy', writes,
         [CHUNK] * (size // CHUNK) + ([size % CHUNK] if size % CHUNK else []))

# "-" is standard input or output, which stay text streams whatever the option says.
put('in', sample)
with open('in', 'rb') as f:
    out, st = veltrun('- out', ['-', 'out'], stdin=f)
c.eq('- out: standard input, text', (out, st, get('out')),
     (copy_lines('-', 'text', 'out', 'text', len(as_text)), 0, as_text))
with open('in', 'rb') as f:
    out, st = veltrun('-bb - out', ['-bb', '-', 'out'], stdin=f)
c.eq('-bb - out: standard input stays text', (out, st, get('out')),
     (copy_lines('-', 'binary', 'out', 'binary', len(as_text)), 0, as_text))
data = bytes(range(256)) * 100
put('in', data)
out, st = veltrun('-bb in -', ['-bb', 'in', '-'])
c.eq('-bb in -: the data between the mode lines and the count', (out, st),
     (text(['copying from file in, mode binary', 'to file -, mode binary']) + data +
      text([f'{len(data)} bytes copied']), 0))
r, w = os.pipe()
feeder = subprocess.Popen(['cat', 'in'], stdout=w)
os.close(w)
out, st = veltrun('- - from a pipe', ['-', '-'], stdin=r)
os.close(r)
feeder.wait()
c.eq('- - from a pipe', (out, st),
     (text(['copying from file -, mode text', 'to file -, mode text']) + data +
      text([f'{len(data)} bytes copied']), 0))

# Failures: a read refused by the kernel, writes to a full device (the last one held in the
# buffer until the copy ends, or one of many in the loop), a full standard output, and an output
# whose close fails.
# The copy stops at the first failure: at most one write is tried, and nothing is read after it.
for what, option, src, dst, size, writes in [
        ('a directory as input', '-bb', '.', 'out', 0, 0),
        ('/dev/full, one buffered write', '-tt', 'in', '/dev/full', 100, 1),
        ('/dev/full, binary chunks', '-bb', 'in', '/dev/full', 3 * CHUNK, 1),
        ('/dev/full, text chunks', '-tt', 'in', '/dev/full', 3 * CHUNK, 1)]:
    put('in', b'x' * size)
    word = 'binary' if option == '-bb' else 'text'
    out, st, calls = veltrun(what, [option, src, dst], traced=['read', 'write'])
    c.eq(f'{what}: "i/o error" and 1', (out, st),
         (text([f'copying from file {src}, mode {word}', f'to file {dst}, mode {word}',
                'i/o error']), 1))
    until = [i for i, x in enumerate(calls) if x.name == 'write' and x.data == b'i/o error\n']
    copy = [x.name for x in calls[:until[0] if until else None] if x.name == 'read' or x.fd != 1]
    c.eq(f'{what}: the writes tried, and no read after one', copy[copy.index('read'):],
         ['read'] * (len(copy) - writes) + ['write'] * writes)
put('in', b'some text\n')
with open('/dev/full', 'wb') as full:
    out, st = veltrun('standard output full', ['-tt', 'in', '-'], stdout=full)
c.eq('standard output full: status 1', st, 1)
# The input is closed first, the output second.
put('in', b'abc')
out, st, calls = veltrun('a failing close', ['-bb', 'in', 'out'], traced=['close'],
                         strace_options=['-e', 'inject=close:error=EIO:when=2'])
c.eq('the output\'s close fails: the count, then status 1', (out, st, get('out')),
     (copy_lines('in', 'binary', 'out', 'binary', 3), 1, b'abc'))
c.eq('the output\'s close fails: two closes', [x.result for x in calls], [0, -5])

c.done()
