"""Shared helpers of velt's process-level tests: running programs, tracing their kernel traffic
with strace, and collecting failed checks with what came and what was expected."""
import errno
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time


def _short(value, limit=600):
    text = repr(value)
    return text if len(text) <= limit else text[:limit] + f'... ({len(text)} characters)'


class Checks:
    def __init__(self):
        self.failures = 0
        self.count = 0

    def eq(self, what, got, want):
        self.count += 1
        if got != want:
            self.failures += 1
            print(f"FAIL {what}: got {_short(got)}, expected {_short(want)}", file=sys.stderr)
        return got == want

    def true(self, what, cond):
        return self.eq(what, bool(cond), True)

    def done(self):
        if self.failures:
            print(f"{self.failures} of {self.count} checks failed", file=sys.stderr)
        sys.exit(1 if self.failures else 0)


def run(args, stdin=subprocess.DEVNULL, timeout=60, **kw):
    return subprocess.run(args, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, **kw)


_CALL = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)(?:\s+(E[A-Z0-9]+))?')
_HEX = re.compile(rb'\\x([0-9a-f]{2})')


def _decode(s):
    return _HEX.sub(lambda m: bytes([int(m.group(1), 16)]), s.encode('latin-1'))


class Call:
    """One traced system call: its name, its raw argument text and its result."""

    def __init__(self, name, args, result):
        self.name = name
        self.args = args
        self.result = result

    @property
    def fd(self):
        return int(self.args.split(',', 1)[0])

    @property
    def data(self):
        """The bytes of a write's buffer argument."""
        m = re.search(r'"((?:[^"\\]|\\.)*)"', self.args)
        return _decode(m.group(1)) if m else b''

    @property
    def count(self):
        return int(self.args.rsplit(',', 1)[1])

    def __repr__(self):
        return f"{self.name}({self.args}) = {self.result}"


def strace(args, calls, stdin=subprocess.DEVNULL, preexec_fn=None, timeout=60, stdout=None):
    """Runs args under strace and returns (process, [Call]) for the named system calls."""
    if shutil.which('strace') is None:
        raise SystemExit('strace is needed for this test (apt-get install strace)')
    with tempfile.NamedTemporaryFile(prefix='trace', dir='.', delete=False) as t:
        path = t.name
    try:
        cmd = ['strace', '-qq', '-xx', '-s', '1000000', '-e', 'signal=none',
               '-e', 'trace=' + ','.join(calls), '-o', path] + list(args)
        p = subprocess.run(cmd, stdin=stdin, stdout=stdout or subprocess.PIPE,
                           stderr=subprocess.PIPE, preexec_fn=preexec_fn, timeout=timeout)
        out = []
        with open(path, encoding='latin-1') as f:
            for line in f:
                m = _CALL.match(line)
                if m:
                    result = None if m.group(3) == '?' else int(m.group(3))
                    if m.group(4):  # a failure: the negated error number, as the stubs see it
                        result = -getattr(errno, m.group(4))
                    out.append(Call(m.group(1), m.group(2), result))
        return p, out
    finally:
        os.unlink(path)


def program(build, path):
    """The helper program tests/<path> as built in the build tree."""
    p = os.path.join(build, path)
    if not os.path.exists(p):
        raise SystemExit(f'{p} is missing: build the tests first')
    return p


def pipe_fed_slowly(data, piece, pause):
    """(read end, thread) of a pipe that a thread fills with data, piece bytes at a time with a
    pause after each, and then closes; it stops early when the reader goes away. Join the thread
    when the reader is done."""
    r, w = os.pipe()

    def feed():
        try:
            for i in range(0, len(data), piece):
                os.write(w, data[i:i + piece])
                time.sleep(pause)
        except BrokenPipeError:
            pass
        finally:
            os.close(w)
    t = threading.Thread(target=feed)
    t.start()
    return r, t


def pipe_drained_slowly(into, piece, pause, nonblocking=False, size=None):
    """(write end, thread) of a pipe that a thread empties into the bytearray into, piece bytes at
    a time with a pause after each, optionally non-blocking for the writer and of a given size.
    Close the write end when the writer is done, then join the thread."""
    r, w = os.pipe()
    if nonblocking:
        fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
    if size:
        fcntl.fcntl(w, 1031, size)  # F_SETPIPE_SZ

    def drain():
        while True:
            b = os.read(r, piece)
            if not b:
                break
            into.extend(b)
            time.sleep(pause)
        os.close(r)
    t = threading.Thread(target=drain)
    t.start()
    return w, t
