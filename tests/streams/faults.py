"""Streams when the kernel misbehaves: writes that fail once, fail for good, are cut short by a
file-size limit, a full disk or a non-blocking pipe, a descriptor closed under the stream, reads
that fail once or for good, and a pipe that delivers its data in small pieces.

Random scripts of writes (fwrite, fputc, putc, fputs, fprintf, fflush) and reads (fread,
fgetc, fgets, ungetc, clearerr) run on tests/streams/faults under each fault. After every
operation the position that ftell reports tells how many of the operation's bytes the stream
took (delivered to the kernel or still pending), and the result must agree with it. At the end
the file must hold exactly those bytes, in order, or a prefix of them when the final flush
failed; a failure must show in ferror and in the result of fclose.

    faults.py BUILD/tests [--count N] [--seed S]

--count sets the number of rounds of random scripts (1 by default); --dump keeps the first
failing script, its log and its data in dump.*."""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, pipe_drained_slowly, pipe_fed_slowly, program  # noqa: E402

BUFSIZ = 6144
EOF = -1
DUMP = False  # --dump: the first failing script, its log and its data go to dump.*
figures = {'runs': 0, 'operations': 0, 'failed kernel calls': 0, 'short kernel writes': 0,
           'bytes lost': 0, 'bytes duplicated': 0}
c = Checks()


# --- scripts ---------------------------------------------------------------------------------

def some_bytes(rng, n, nul=True):
    """n bytes with frequent newlines and carriage returns."""
    out = bytearray()
    for _ in range(n):
        k = rng.random()
        if k < 0.08:
            out.append(10)
        elif k < 0.1:
            out.append(13)
        else:
            b = rng.randrange(256)
            out.append(b if nul or b else 1)
    return bytes(out)


SIZES = [0, 1, 2, 3, 7, 50, 200, 1000, BUFSIZ - 2, BUFSIZ - 1, BUFSIZ, BUFSIZ + 1, 2 * BUFSIZ,
         2 * BUFSIZ + 5, 20000]


def write_script(rng, n, allow_close=False):
    """[(line, expected bytes)] of n write operations."""
    ops = []
    for _ in range(n):
        k = rng.random()
        size = rng.choice(SIZES) if rng.random() < 0.3 else rng.randrange(0, 120)
        if k < 0.3:
            d = some_bytes(rng, size)
            ops.append((f'w {d.hex()}', d))
        elif k < 0.4:
            d = some_bytes(rng, size)
            ops.append((f'i {d.hex()}', d))
        elif k < 0.55:
            d = some_bytes(rng, 1)
            ops.append((f'{rng.choice("cp")} {d.hex()}', d))
        elif k < 0.7:
            d = some_bytes(rng, size, nul=False)
            ops.append((f's {d.hex()}', d))
        elif k < 0.8:
            d = some_bytes(rng, size, nul=False)
            ops.append((f'g {d.hex()}', d))
        elif k < 0.93:
            v = rng.randrange(-10 ** 7, 10 ** 7)
            ops.append((f'f {v}', f'{v:<6d}|z'.encode()))
        else:
            ops.append(('l', b''))
    if allow_close:
        ops.insert(rng.randrange(len(ops)), ('X', b''))
    return ops


def log_lines(what, ops, log):
    """The helper's log of a run of ops, a line per operation and one for the close; None (and
    a failed check) when it is not complete."""
    figures['runs'] += 1
    figures['operations'] += len(ops)
    lines = log.splitlines()
    if not c.eq(f'{what}: one log line per operation and one for the close', len(lines),
                len(ops) + 1):
        print('\n'.join(lines[-5:]), file=sys.stderr)
        return None
    return lines


def check_writes(what, ops, log, received, failures_seen, old=b''):
    """Checks each operation's result against what its position says it took, and the bytes
    that reached the file against those operations' bytes."""
    lines = log_lines(what, ops, log)
    if lines is None:
        return
    want = bytearray(old)
    pos = len(old)
    bad = 0
    err_seen = False
    for (line, data), entry in zip(ops, lines):
        ret, now, err, _ = (int(x) for x in entry.split()[:4])
        took = now - pos
        letter = line[0]
        n = len(data)
        ok = 0 <= took <= n
        if letter == 'w':
            ok = ok and ret == took
        elif letter == 'i':
            ok = ok and (ret == (took == n) or (not n and not ret))
        elif letter in 'cp':
            ok = ok and (ret, took) in ((data[0], 1), (EOF, 0))
        elif letter == 's':
            # An empty string fails too when bytes owed from before cannot be written.
            ok = ok and ((ret >= 0 and took == n) or (ret == EOF and (took < n or not n)))
        elif letter in 'gf':
            ok = ok and ((ret == n and took == n) or ret == EOF)
        elif letter == 'l':
            ok = ok and ret in (0, EOF) and took == 0
        failed = (letter == 'w' and took < n) or (letter == 'i' and ret != 1) or \
            (letter in 'cps' and ret == EOF) or (letter in 'gfl' and ret == EOF)
        # A failure shows in ferror, and ferror stays set.
        ok = ok and (err or not failed) and (err or not err_seen)
        err_seen = err_seen or bool(err)
        if not ok and bad < 5:
            bad += 1
            print(f'FAIL {what}: {line[:40]}... (length {n}) gave {entry}, position before {pos}',
                  file=sys.stderr)
        c.count += 1
        c.failures += not ok
        want += data[:max(0, min(took, n))]
        pos = now
    close = lines[-1].split()
    closed, err = int(close[1]), int(close[2])
    c.eq(f'{what}: the error indicator or the close shows a failure', bool(err or closed),
         failures_seen > 0)
    if failures_seen == 0:
        c.eq(f'{what}: the close', closed, 0)
    common = 0
    limit = min(len(received), len(want))
    while common < limit and received[common] == want[common]:
        common += 1
    if not c.eq(f'{what}: the file holds the bytes taken, in order (first difference at '
                f'{common} of {len(received)} received, {len(want)} taken)',
                received == want[:len(received)], True):
        figures['bytes duplicated'] += len(received) - common
        if DUMP:
            with open('dump.ops', 'w') as d:
                d.write('\n'.join(x for x, _ in ops) + '\n')
            with open('dump.log', 'w') as d:
                d.write(log)
            with open('dump.want', 'wb') as d:
                d.write(want)
            with open('dump.got', 'wb') as d:
                d.write(received)
            raise SystemExit('dumped')
    if closed == 0:
        if not c.eq(f'{what}: after a successful close every byte taken is in the file',
                    len(received), len(want)):
            figures['bytes lost'] += max(0, len(want) - len(received))
    else:
        c.true(f'{what}: a failed close follows a failure', failures_seen > 0)


def read_script(rng, n, items):
    ops = []
    for _ in range(n):
        k = rng.random()
        if k < 0.35:
            ops.append(f'r {rng.choice(SIZES) if rng.random() < 0.3 else rng.randrange(0, 300)}')
        elif k < 0.45 and items:
            ops.append(f'R {rng.randrange(1, 100)}')
        elif k < 0.65:
            ops.append('G')
        elif k < 0.85:
            ops.append(f'L {rng.choice([0, 1, 2, 3, 80, 5000, 9000])}')
        elif k < 0.93:
            ops.append('u')
        else:
            ops.append('e')
    # Drain what is left, clearing the indicators between the tries.
    return ops + ['e', f'r {10 ** 6}', 'e', f'r {10 ** 6}', 'e', f'r {10 ** 6}']


def check_reads(what, ops, log, content, text, failures_seen, complete=True):
    """The bytes delivered, with every pushed-back byte delivered again, must be the file's
    bytes (text: with CR LF as newline; a pair that a failed read cut in two may come as CR and
    newline), each once, in order."""
    lines = log_lines(what, ops, log)
    if lines is None:
        return
    delivered = bytearray()
    pushed = False
    bad = 0
    for line, entry in zip(ops, lines):
        f = entry.split()
        ret, pos, err, eof = (int(x) for x in f[:4])
        data = bytes.fromhex(f[4]) if len(f) > 4 else b''
        letter = line[0]
        ok = True
        if letter == 'u':
            ok = ret == EOF or (delivered and ret == delivered[-1] and not pushed)
            if ret != EOF:
                delivered.pop()
                pushed = True
        elif letter in 'rGLR':
            if data:
                pushed = False
            delivered += data
            if letter == 'G':
                ok = (ret == EOF) == (not data)
            if letter == 'r':
                ok = ret == len(data)
            if not text and letter != 'R':
                ok = ok and pos == len(delivered) + pushed
        if not ok and bad < 5:
            bad += 1
            print(f'FAIL {what}: {line} gave {entry[:80]}', file=sys.stderr)
            dump_reads(ops, log, content)
        c.count += 1
        c.failures += not ok
    got = bytes(delivered)
    want = content
    if text:
        got = got.replace(b'\r\n', b'\n')
        want = content.replace(b'\r\n', b'\n')
        # A CR whose LF the failed read did not bring stands for the pair.
        if not complete and got.endswith(b'\r'):
            got = got[:-1] + b'\n'
    if complete:
        ok = c.eq(f'{what}: every byte delivered once, in order ({len(got)} of {len(want)})',
                  got == want, True)
    else:
        ok = c.eq(f'{what}: the bytes delivered are the file\'s, in order ({len(got)} of '
                  f'{len(want)})', want[:len(got)] == got, True)
    if not ok:
        dump_reads(ops, log, content)
    # A failed read shows in ferror, until clearerr.
    c.eq(f'{what}: the error indicator seen', any(e.split()[2] == '1' for e in lines[:-1]),
         failures_seen > 0)


def dump_reads(ops, log, content):
    if DUMP:
        with open('dump.ops', 'w') as d:
            d.write('\n'.join(ops) + '\n')
        with open('dump.log', 'w') as d:
            d.write(log)
        with open('dump.in', 'wb') as d:
            d.write(content)
        raise SystemExit('dumped')


# --- running ---------------------------------------------------------------------------------

def trace_run(args, inject=None, path=None, limit=None, stdin=subprocess.DEVNULL,
              stdout=subprocess.DEVNULL):
    """Runs the helper under strace, only the calls on path traced (all writes or reads when
    path is None); returns (log, [(call, result, count)])."""
    fd, trace = tempfile.mkstemp(prefix='trace', dir='.')
    os.close(fd)
    cmd = ['strace', '-qq', '-s', '0', '-o', trace]
    cmd += ['-P', path] if path else ['-e', 'trace=read,write']
    if inject:
        cmd += ['-e', 'inject=' + inject]
    if limit is not None:
        # The limit is set by a small exec wrapper, so that strace's own trace is not limited.
        cmd += [sys.executable, '-c', LIMITED, str(limit)]
    p = subprocess.run(cmd + args, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                       timeout=120)
    calls = []
    with open(trace, encoding='latin-1') as f:
        for t in f:
            name = t.split('(', 1)[0]
            if name not in ('read', 'write'):
                continue
            fdn = int(t.split('(', 1)[1].split(',', 1)[0])
            if path is None and fdn == 2:
                continue  # the helper's log
            result = t.rsplit('=', 1)[1].split()[0]
            count = int(t.split(')', 1)[0].rsplit(',', 1)[1]) if ')' in t else 0
            calls.append((name, int(result) if result != '?' else None, count))
    os.unlink(trace)
    c.eq(f'{args[1:]}: exit status {p.returncode}', p.returncode, 0)
    return p.stderr.decode('latin-1'), calls


def tally(calls):
    failed = sum(1 for _, r, _ in calls if r is not None and r < 0)
    short = sum(1 for n, r, k in calls if n == 'write' and r is not None and 0 <= r < k)
    figures['failed kernel calls'] += failed
    figures['short kernel writes'] += short
    return failed


def put_script(lines, name='ops'):
    with open(name, 'w') as f:
        f.write(''.join(x + '\n' for x in lines))
    return os.path.abspath(name)


def content(path):
    with open(path, 'rb') as f:
        return f.read()


def fresh(path, data=b''):
    # A new file each time: the kernel flushes a file that is truncated right after a write.
    if os.path.exists(path):
        os.unlink(path)
    with open(path, 'wb') as f:
        f.write(data)
    return os.path.abspath(path)


LIMITED = ('import os, resource, signal, sys\n'
           'signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n'
           'n = int(sys.argv[1])\n'
           'resource.setrlimit(resource.RLIMIT_FSIZE, (n, n))\n'
           'os.execv(sys.argv[2], sys.argv[2:])\n')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('--count', type=int, default=1)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--dump', action='store_true')
    args = ap.parse_args()
    global DUMP
    DUMP = args.dump
    if shutil.which('strace') is None:
        raise SystemExit('strace is needed for this test (apt-get install strace)')
    prog = program(args.build, 'streams/faults')
    rng = random.Random(args.seed)
    configs = [('w', 'default'), ('wb', 'default'), ('w', 'line'), ('wb', 'none'),
               ('w', 'none'), ('w+', '100'), ('wb', '-37'), ('a', 'default'), ('r+b', 'line')]

    for round_ in range(args.count):
        for mode, buf in configs:
            old = b'old contents\n' if mode[0] == 'a' else b''
            ops = write_script(rng, 60)
            script = put_script(x for x, _ in ops)
            what = f'{mode} {buf} round {round_}'

            # No fault: everything arrives.
            target = fresh('out', old)
            log, calls = trace_run([prog, script, target, mode, buf], path=target)
            check_writes(f'{what}, no fault', ops, log,
                         content(target), tally(calls), old if mode[0] == 'a' else b'')

            # One write fails with a full disk, then the disk has room again; or the disk
            # fails for good from some write on.
            for inject in (f'write:error=ENOSPC:when={rng.randrange(1, 8)}',
                           f'write:error=EIO:when={rng.randrange(1, 8)}+'):
                target = fresh('out', old)
                log, calls = trace_run([prog, script, target, mode, buf], inject=inject,
                                       path=target)
                check_writes(f'{what}, {inject}', ops, log, content(target), tally(calls),
                             old if mode[0] == 'a' else b'')

            # A file-size limit cuts a write short; the next one fails with EFBIG.
            if mode[0] != 'r':
                limit = rng.randrange(1, 30000)
                target = fresh('out', old)
                log, calls = trace_run([prog, script, target, mode, buf], path=target,
                                       limit=limit + len(old))
                check_writes(f'{what}, a file-size limit of {limit} more bytes', ops, log,
                             content(target), tally(calls), old if mode[0] == 'a' else b'')

            # The descriptor is closed under the stream.
            if mode[0] != 'a':
                ops_x = write_script(rng, 40, allow_close=True)
                script_x = put_script((x for x, _ in ops_x), 'ops-x')
                target = fresh('out', old)
                log, calls = trace_run([prog, script_x, target, mode, buf], path=target)
                check_writes(f'{what}, the descriptor closed', ops_x, log, content(target),
                             tally(calls) + (1 if any(x[0] == 'X' for x in ops_x) else 0))

            # /dev/full takes nothing.
            log, calls = trace_run([prog, script, '/dev/full', 'w', buf], path='/dev/full')
            check_writes(f'{what}, /dev/full', ops, log, b'', tally(calls))

        # stdout on a full device, closed (>&-), and on a non-blocking pipe whose reader is slow.
        for buf in ('default', 'none', 'full'):
            ops = write_script(rng, 60)
            script = put_script(x for x, _ in ops)
            with open('/dev/full', 'wb') as full:
                log, calls = trace_run([prog, script, '-', 'w', buf], stdout=full)
            check_writes(f'stdout {buf} on /dev/full', ops, log, b'', tally(calls))
            # Not traced: strace's own output could take the free descriptor 1.
            p = subprocess.run([prog, script, '-', 'w', buf], stdin=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, preexec_fn=lambda: os.close(1),
                               timeout=60)
            c.eq(f'stdout {buf} closed: exit status', p.returncode, 0)
            check_writes(f'stdout {buf} closed', ops, p.stderr.decode('latin-1'), b'',
                         1 if any(d for _, d in ops) else 0)

            got = bytearray()
            w, t = pipe_drained_slowly(got, 1500, 0.0005, nonblocking=True, size=4096)
            log, calls = trace_run([prog, script, '-', 'w', buf], stdout=w)
            os.close(w)
            t.join()
            check_writes(f'stdout {buf} on a non-blocking pipe with a slow reader', ops, log,
                         bytes(got), tally(calls))

        # A disk that fills in the middle: a small tmpfs where one can be mounted.
        if round_ == 0:
            disk_full(prog, rng)

        # Reads.
        for mode in ('rb', 'r', 'r+b'):
            text = 'b' not in mode
            data = some_bytes(rng, rng.randrange(1, 40000), nul=False)  # fgets: no NUL
            if text:
                data = data.replace(b'\r', b'\r\n').replace(b'\r\n\n', b'\r\n')
            ops = read_script(rng, 150, items=not text)
            script = put_script(ops)
            src = fresh('in', data)
            what = f'read {mode} round {round_}'
            log, calls = trace_run([prog, script, src, mode, 'default'], path=src)
            check_reads(f'{what}, no fault', ops, log, data, text, tally(calls))
            for inject in (f'read:error=EIO:when={rng.randrange(1, 6)}',
                           f'read:error=EIO:when={rng.randrange(2, 4)}+'):
                log, calls = trace_run([prog, script, src, mode, 'default'], inject=inject,
                                       path=src)
                check_reads(f'{what}, {inject}', ops, log, data, text, tally(calls),
                            complete=not inject.endswith('+'))
            ops_x = ops[:60] + ['X'] + ops[60:]
            script_x = put_script(ops_x, 'ops-x')
            log, calls = trace_run([prog, script_x, src, mode, 'default'], path=src)
            check_reads(f'{what}, the descriptor closed', ops_x, log, data, text, 1,
                        complete=False)
            if '+' not in mode:
                log, calls = trace_run([prog, script, os.path.abspath('.'), mode, 'default'],
                                       path=os.path.abspath('.'))
                check_reads(f'{what}, a directory', ops, log, b'', text, tally(calls))

            # A pipe that delivers small pieces: every byte arrives, and only the real end of
            # the data is the end. (Not "r+": a pipe opened for reading and writing never ends.)
            if '+' in mode:
                continue
            log = pipe_reads(prog, script, data, mode, 700)
            check_reads(f'{what}, a pipe that delivers small pieces', ops, log, data, text, 0)

    # A large read that a pipe serves in pieces ends with a load into the buffer; the next
    # large read must take what that load left before it goes to the kernel again.
    data = some_bytes(rng, 30000, nul=False)
    ops = ['G', 'r 12293', 'r 6145', 'r 6145', f'r {10 ** 6}']
    script = put_script(ops)
    log = pipe_reads(prog, script, data, 'rb', 1000)
    check_reads('large reads from a pipe in pieces', ops, log, data, False, 0)

    print(', '.join(f'{k}: {v}' for k, v in figures.items()))
    c.done()


def pipe_reads(prog, script, data, mode, piece):
    """The helper's log when it reads data from a pipe fed in pieces."""
    r, t = pipe_fed_slowly(data, piece, 0.001)
    log, _ = trace_run([prog, script, '/dev/stdin', mode, 'default'], stdin=r)
    os.close(r)
    t.join()
    return log


def disk_full(prog, rng):
    """A copy onto a filesystem of 64 KiB that fills in the middle of it. Needs the right to
    mount; without it the case is skipped (strace's ENOSPC above stands in for it)."""
    mnt = os.path.abspath('disk')
    os.makedirs(mnt, exist_ok=True)
    if subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=64k', 'tmpfs', mnt],
                      stderr=subprocess.DEVNULL).returncode != 0:
        print('no tmpfs could be mounted: the full-disk case is skipped')
        return
    try:
        for mode, buf in (('wb', 'default'), ('w', 'line'), ('wb', 'none')):
            ops = write_script(rng, 200)
            while sum(len(d) for _, d in ops) < 100000:
                d = some_bytes(rng, 9000)
                ops.append((f'w {d.hex()}', d))
            script = put_script(x for x, _ in ops)
            target = fresh(os.path.join(mnt, 'out'))
            log, calls = trace_run([prog, script, target, mode, buf], path=target)
            failures = tally(calls)
            c.true(f'full disk {mode} {buf}: the disk filled', failures > 0)
            check_writes(f'full disk {mode} {buf}', ops, log, content(target), failures)
            os.unlink(target)
    finally:
        subprocess.run(['umount', mnt])


main()
