"""The kernel traffic of the writers: which writes reach the kernel, with which bytes, for
every buffering mode, counted with strace on tests/streams/traffic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'streams/traffic')
BUFSIZ = 6144
pattern = bytes(i * 7 % 251 for i in range(3 * BUFSIZ))


def writes(scenario, prefix=(), **kw):
    """{fd: [(bytes, result)]} of one scenario's writes; fd 2 (the checks' reports) aside."""
    p, calls = strace(list(prefix) + [prog, scenario], ['write'], **kw)
    c.eq(f'{scenario}: exit status (stderr: {p.stderr.decode(errors="replace")})',
         p.returncode, 0)
    out = {}
    for call in calls:
        if call.fd != 2:
            out.setdefault(call.fd, []).append((call.data, call.result))
    return out


def sizes(ws):
    return [len(data) for data, _ in ws]


def content(name):
    with open(name, 'rb') as f:
        return f.read()


w = writes('stdout')
c.eq('stdout: one write per line, the rest at exit', [d for d, _ in w[1]],
     [b'one\n', b'two\n', b'three\n', b'x\n', b'ab\n', b'cdtail'])

w = writes('room')
a, b, cc, d = sorted(w)
c.eq('3 bytes of room: fputc stores the newline', sizes(w[a]), [BUFSIZ - 2])
c.eq('2 bytes of room: fputc flushes first', sizes(w[b]), [BUFSIZ - 2, 1])
c.eq('3 bytes of room: the line writer stores the newline', sizes(w[cc]), [BUFSIZ - 2])
c.eq('2 bytes of room: the line writer flushes first', sizes(w[d]), [BUFSIZ - 2, 1])
c.eq('room: bytes in order', content('room-b'), pattern[:BUFSIZ - 2] + b'\n')

w = writes('binary')
fd = next(iter(w))
c.eq('binary: full buffers, direct transfers', sizes(w[fd]),
     [BUFSIZ, BUFSIZ, BUFSIZ, BUFSIZ, 2 * BUFSIZ + 50 + 111 - BUFSIZ, BUFSIZ])
c.eq('binary: file content', content('binary'), b''.join(
    pattern[:n] for n in (BUFSIZ, 100, BUFSIZ - 100, BUFSIZ + 101, 10, 2 * BUFSIZ + 50, BUFSIZ)))

w = writes('unbuffered-binary')
fd = next(iter(w))
c.eq('unbuffered binary: every small write direct, buffered bytes first', sizes(w[fd]),
     [1, 5, BUFSIZ, 10, 1])
c.eq('unbuffered binary: order kept', content('unbuffered-binary'),
     b'Ahello' + pattern[:BUFSIZ + 10] + b'Z')

w = writes('unbuffered-text')
fd = next(iter(w))
c.eq('unbuffered text: one write per call', [d for d, _ in w[fd]], [b'ab', b'c\nd', b'x'])

w = writes('line-binary')
fd = next(iter(w))
c.eq('line-buffered binary', [d for d, _ in w[fd]], [b'\na\n', b'b'])

w = writes('text-full')
fd = next(iter(w))
c.eq('fully buffered text: no carriage return, one write at the flush', [d for d, _ in w[fd]],
     [b'a\nb'])


# The limit is set by a small exec wrapper, so that strace itself (which writes the trace to a
# file) is not limited.
LIMITED = [sys.executable, '-c',
           'import os, resource, signal, sys\n'
           'signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n'
           'resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))\n'
           'os.execv(sys.argv[1], sys.argv[1:])\n']
EFBIG = -27
w = writes('short', prefix=LIMITED)
f, g, whole, after = sorted(w)
c.eq('short: a write of its own bytes only', [(len(d), r) for d, r in w[whole]],
     [(BUFSIZ, 1000), (BUFSIZ - 1000, EFBIG)])
c.eq('short: a write after buffered bytes', [(len(d), r) for d, r in w[after]],
     [(BUFSIZ, 1000), (BUFSIZ - 1000, EFBIG)])
c.eq('short direct write retried for the rest', [(len(d), r) for d, r in w[f]],
     [(BUFSIZ, 1000), (BUFSIZ - 1000, EFBIG)])
c.eq('short flush retried for the rest', [(len(d), r) for d, r in w[g]],
     [(1499, 1000), (499, EFBIG)])
c.eq('short: the kernel kept its part', (len(content('short-binary')), content('short-text')),
     (1000, b'x' * 1000))

w = writes('sticky')
fd = next(iter(w))
c.eq('an old error indicator stops nothing', [d for d, _ in w[fd]], [b'line1\n', b'line2\n'])
c.eq('sticky: each line once', content('sticky'), b'line1\nline2\n')

with open('/dev/full', 'wb') as full:
    w = writes('full', stdout=full)
# puts fails; "x" (accepted by the earlier fputs) stays owed and is tried again by fflush, by
# the next newline (which itself is dropped again) and by the final shutdown.
c.eq('/dev/full: failed lines are not counted, owed bytes are tried again',
     [(d, r) for d, r in w[1]], [(b'x\n', -28), (b'x', -28), (b'x\n', -28), (b'x', -28)])


def calls(scenario, names, **kw):
    p, cs = strace([prog, scenario], names, **kw)
    c.eq(f'{scenario}: exit status (stderr: {p.stderr.decode(errors="replace")})',
         p.returncode, 0)
    return [x for x in cs if not (x.name == 'write' and x.fd == 2)]


cs = calls('free-seek', ['open', 'lseek'])
opens = [x for x in cs if x.name == 'open']
c.eq('free seeks: the streams\' opens', [x.args.split(', ')[1] for x in opens[-2:]],
     ['O_RDONLY', 'O_RDWR'])
c.eq('free seeks: no lseek on the read-only stream, one on the update stream',
     [x.fd for x in cs if x.name == 'lseek'], [opens[-1].result])

cs = calls('direct-read', ['read'])
c.eq('direct read: one load, then one read of 2 x BUFSIZ into the caller\'s memory, then the end',
     [(x.count, x.result) for x in cs], [(BUFSIZ, BUFSIZ), (2 * BUFSIZ, 2 * BUFSIZ), (BUFSIZ, 0)])

cs = calls('direct-write', ['write'])
c.eq('direct write: one write of BUFSIZ', [(len(x.data), x.result) for x in cs],
     [(BUFSIZ, BUFSIZ)])
c.eq('direct write: the bytes', content('direct-write'), pattern[:BUFSIZ])

with open('/dev/full', 'wb') as full:
    calls('printf-full', ['write'], stdout=full)


def model_traffic():
    """The kernel writes that the rules give for the model scenario, by file name: a newline
    with two bytes of room or fewer sends the buffer first, a byte that fills it sends it after;
    a line-buffered write sends the buffer after its last newline, an unbuffered one at its end;
    fputc stores without the writer while more than two bytes of room are left, except a
    newline on a line-buffered text stream; a small write clears quick_bin, which a binary
    stream starts with, and a write of a buffer's worth while it is set goes straight out."""
    seed = 1

    def next_value():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) & 0xffffffff
        return seed >> 16

    full, line, unbuffered = 1, 2, 3
    kinds = [(1, line), (1, unbuffered), (0, line), (1, full)]
    sizes = [5, 8, 13, 64]
    expected = {}
    for i in range(16):
        text, mode = kinds[i // 4]
        size = sizes[i % 4]
        out, pending, quick = [], bytearray(), not text

        def send():
            out.append(bytes(pending))
            pending.clear()

        def write(data):
            nonlocal quick
            if len(data) < size:
                quick = mode == unbuffered and not text
            if quick:
                if pending:
                    send()
                out.append(bytes(data))
                return
            last = data.rfind(b'\n')
            for k, b in enumerate(data):
                if b == 10 and size - len(pending) <= 2:
                    send()
                pending.append(b)
                if len(pending) == size:
                    send()
                if mode == line and k == last and pending:
                    send()
            if mode == unbuffered and pending:
                send()

        for _ in range(300):
            r = next_value()
            n = r % 20 if r % 4 else r % 150
            data = bytes(ord('a') + k % 26 if next_value() % 4 else 10 for k in range(n))
            if n == 1 and next_value() % 2:
                quick = False
                if size - len(pending) <= 2 or mode == unbuffered or (
                        text and data == b'\n' and mode != full):
                    write(data)
                else:
                    pending += data
            else:
                write(data)
        if pending:
            send()
        expected['model-%d' % i] = out
    return expected


cs = calls('model', ['open', 'write'])
fd_name = {x.result: x.data.decode() for x in cs if x.name == 'open'}
got = {}
for x in cs:
    if x.name == 'write':
        got.setdefault(fd_name.get(x.fd), []).append(x.data)
for name, want in sorted(model_traffic().items()):
    c.eq('model: the kernel writes of ' + name, got.get(name, []), want)

c.done()
