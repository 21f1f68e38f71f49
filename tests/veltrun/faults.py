"""veltrun's copy when the kernel misbehaves: a disk that fills in the middle of the copy (for
good, or for one write), a file-size limit, a read that fails in the middle, standard output
closed, on a full device or on a non-blocking pipe with a slow reader, a reader that goes away,
and input from a pipe that delivers small pieces. A copy that did not get every byte across
ends with "i/o error" (or a failed close) and status 1; what reached the output is always the
input's first bytes, in order, never more, never repeated; a copy reported as done is whole.

    faults.py BUILD/tests VELTRUN"""
import os
import random
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, pipe_drained_slowly, pipe_fed_slowly  # noqa: E402

c = Checks()
prog = sys.argv[2]
injected = 0
rng = random.Random(15)


def put(name, data):
    # A new file each time: the kernel flushes a file that is truncated right after a write.
    if os.path.exists(name):
        os.unlink(name)
    with open(name, 'wb') as f:
        f.write(data)
    return os.path.abspath(name)


def get(name):
    with open(name, 'rb') as f:
        return f.read()


def crlf(data):
    return data.replace(b'\r\n', b'\n')


def run(args, inject=None, path=None, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
        preexec_fn=None):
    """veltrun's status, its output after the seven diagnostic lines (when captured) and the
    failed calls on path (under strace with inject, when given)."""
    cmd = [prog] + args
    trace = None
    if inject:
        fd, trace = tempfile.mkstemp(prefix='trace', dir='.')
        os.close(fd)
        cmd = ['strace', '-qq', '-s', '0', '-o', trace, '-P', path, '-e', 'inject=' + inject] + cmd
    p = subprocess.run(cmd, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, timeout=60,
                       preexec_fn=preexec_fn)
    failed = 0
    if trace:
        with open(trace) as f:
            failed = sum(1 for line in f if 'INJECTED' in line)
        os.unlink(trace)
    c.eq(f'{args}: nothing on stderr', p.stderr, b'')
    out = p.stdout.split(b'\n', 7)[7] if p.stdout and p.stdout.count(b'\n') >= 7 else b''
    return p.returncode, out, failed


def report(src, dst, mode_in, mode_out, tail):
    return (f'copying from file {src}, mode {mode_in}\nto file {dst}, mode {mode_out}\n'
            f'{tail}\n').encode()


BIG = bytes(rng.randrange(256) for _ in range(100000))
TEXT = BIG.replace(b'\r', b'\r\n')
modes = {'-bb': ('binary', 'binary', BIG, lambda d: d),
         '-tt': ('text', 'text', TEXT, crlf),
         '-tb': ('text', 'binary', TEXT, crlf)}

# The output's disk fills for good from the k-th write on, or refuses one write, or the input's
# disk fails in the middle: the copy stops at the failure with what it had.
for option, (win, wout, data, deliver) in modes.items():
    src = put('in', data)
    for inject, side in [('write:error=ENOSPC:when=1+', 'out'), ('write:error=ENOSPC:when=3+', 'out'),
                         ('write:error=ENOSPC:when=5', 'out'), ('write:error=EIO:when=2', 'out'),
                         ('read:error=EIO:when=2', 'in'), ('read:error=EIO:when=4+', 'in')]:
        dst = put('out', b'')
        status, out, failed = run([option, src, dst], inject=inject,
                                  path=dst if side == 'out' else src)
        injected += failed
        got = get(dst)
        c.eq(f'{option} {inject}: "i/o error", status 1', (out, status),
             (report(src, dst, win, wout, 'i/o error'), 1))
        c.true(f'{option} {inject}: the output is the input\'s first {len(got)} bytes',
               deliver(data).startswith(got))

    # A file-size limit: the kernel takes part of a write, then refuses the rest.
    for limit in (1, 6143, 6144, 6145, 50000):
        dst = put('out', b'')
        status, out, _ = run([option, src, dst], preexec_fn=lambda n=limit: (
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN),
            resource.setrlimit(resource.RLIMIT_FSIZE, (n, n))))
        injected += 1
        c.eq(f'{option} limit {limit}: "i/o error", status 1', (out, status),
             (report(src, dst, win, wout, 'i/o error'), 1))
        c.eq(f'{option} limit {limit}: the output is the input\'s first bytes', get(dst),
             deliver(data)[:limit])

    # A full disk: a 64 KiB tmpfs, where one can be mounted.
    mnt = os.path.abspath('disk')
    os.makedirs(mnt, exist_ok=True)
    if subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=64k', 'tmpfs', mnt],
                      stderr=subprocess.DEVNULL).returncode == 0:
        try:
            dst = os.path.join(mnt, 'out')
            status, out, _ = run([option, src, dst])
            injected += 1
            got = get(dst)
            c.eq(f'{option} onto a full disk: "i/o error", status 1', (out, status),
                 (report(src, dst, win, wout, 'i/o error'), 1))
            c.true(f'{option} onto a full disk: the output is the input\'s first {len(got)} bytes',
                   deliver(data).startswith(got) and 0 < len(got) < len(deliver(data)))
        finally:
            subprocess.run(['umount', mnt])
    else:
        print('no tmpfs could be mounted: the full-disk copy is skipped')

# Standard output closed (>&-): the messages are lost, the copy to a file is whole; a copy to
# standard output fails.
src = put('in', BIG)
dst = put('out', b'')
status, _, _ = run(['-bb', src, dst], stdout=None, preexec_fn=lambda: os.close(1))
c.eq('stdout closed, output a file: the copy is whole, status 0', (get(dst) == BIG, status),
     (True, 0))
status, _, _ = run(['-bb', src, '-'], stdout=None, preexec_fn=lambda: os.close(1))
c.eq('stdout closed, output "-": status 1', status, 1)
with open('/dev/full', 'wb') as full:
    status, _, _ = run(['-bb', src, dst], stdout=full)
c.eq('stdout full, output a file: the copy is whole, status 0', (get(dst) == BIG, status),
     (True, 0))

# Standard output on a pipe whose reader goes away (SIGPIPE ignored, so the writes fail with
# EPIPE), and on a non-blocking pipe whose reader is slow.
r, w = os.pipe()
os.close(r)
status, _, _ = run(['-bb', src, '-'], stdout=w,
                   preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
os.close(w)
c.eq('a reader that went away: status 1', status, 1)

failures_on_pipe = 0
for attempt in range(3):
    got = bytearray()
    w, t = pipe_drained_slowly(got, 2000, 0.003, nonblocking=True, size=4096)
    status, _, _ = run(['-bb', src, '-'], stdout=w)
    os.close(w)
    t.join()
    body = bytes(got).split(b'\n', 7)[7]
    lead = report(src, '-', 'binary', 'binary', '')[:-1]
    c.true(f'a non-blocking pipe: the output begins with the mode lines ({body[:80]!r})',
           body.startswith(lead[:len(body)]))
    rest = body[len(lead):]
    if status == 0:
        c.eq('a non-blocking pipe: a copy reported done is whole', rest,
             BIG + f'{len(BIG)} bytes copied\n'.encode())
    else:
        failures_on_pipe += 1
        if rest.endswith(b'i/o error\n'):
            rest = rest[:-len(b'i/o error\n')]
        c.true(f'a non-blocking pipe: the data are the input\'s first {len(rest)} bytes',
               BIG.startswith(rest))

# Input from a pipe that delivers small pieces, in binary and text mode: every byte arrives.
for option in ('-bb', '-tt'):
    data = BIG if option == '-bb' else TEXT
    r, t = pipe_fed_slowly(data, 999, 0.0002)
    dst = put('out', b'')
    status, out, _ = run([option, '/dev/stdin', dst], stdin=r)
    os.close(r)
    t.join()
    want = data if option == '-bb' else crlf(data)
    c.eq(f'{option} from a pipe in small pieces: the whole copy', (get(dst) == want, status),
         (True, 0))

injected += failures_on_pipe
print(f'faults injected: {injected} (copies cut short by a full non-blocking pipe: '
      f'{failures_on_pipe} of 3)')
c.done()
