"""The terminal form of fgets and gets on standard input: typed characters on a pty, and input
redirected from a file, with what is echoed on stdout and what the readers return."""
import os
import pty
import select
import subprocess
import sys
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'streams/terminal')


def results():
    with open('result', 'rb') as f:
        return f.read().split(b'\0')[:-1]


def typed(scenario, keys):
    """Runs a scenario on a pty, typing keys one at a time; returns (echo, results)."""
    master, slave = pty.openpty()
    p = subprocess.Popen([prog, scenario], stdin=slave, stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    echo = b''

    def drain(wait):
        nonlocal echo
        end = time.time() + wait
        while time.time() < end:
            r, _, _ = select.select([master], [], [], 0.05)
            if r:
                try:
                    data = os.read(master, 4096)
                except OSError:
                    return
                if not data:
                    return
                echo += data

    # The program sets the terminal raw at its start; a key typed before that would be echoed
    # and edited by the kernel's line discipline instead.
    end = time.time() + 10
    while termios.tcgetattr(master)[3] & termios.ICANON and time.time() < end:
        time.sleep(0.002)
    os.write(master, b''.join(keys))
    drain(0.05)
    try:
        p.wait(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    drain(0.2)
    os.close(master)
    c.eq(f'{scenario}: exit status ({p.stderr.read().decode(errors="replace")})', p.returncode, 0)
    p.stderr.close()
    return echo, results()


# Enter gives a line feed: the terminal still maps CR to NL on input. Output processing turns
# each echoed newline into CR NL on the way to the pty.
echo, got = typed('fgets', [b'a', b'x', b'\x7f', b'b', b'\r', b'\x7f', b'q', b'\x08', b'\x08',
                            b'w', b'\r', b'\r'])
c.eq('typed: backspace and delete edit the line', got, [b'ab\n', b'w\n', b'\n', b'NULL'])
c.eq('typed: the echo (8 32 8 for an erased character; nothing for a backspace at the start)',
     echo, b'ax\x08 \x08b\r\nq\x08 \x08w\r\n\r\n')

echo, got = typed('short', [b'a', b'b', b'c', b'd', b'\r'])
c.eq('typed: a full line gets no newline', got, [b'abc', b'd\n'])

echo, got = typed('gets', [b'h', b'i', b'\r', b'\x03', b'\r', b'e', b'n', b'd', b'\r'])
c.eq('typed: gets drops the newline; ^C is an ordinary byte while raw', got,
     [b'hi', b'\x03', b'end', b'NULL'])
c.eq('typed: gets echoes', echo, b'hi\r\n\x03\r\nend\r\n')

echo, got = typed('getchar', [b'z', b'o', b'k', b'\r'])
c.eq('typed: getchar reads without echo', got, [b'z', b'ok\n'])
c.eq('typed: ... fgets echoes', echo, b'ok\r\n')

echo, got = typed('ungetc', [b'p', b'\r'])
c.eq('typed: a pushed-back character comes first and is not echoed', (got, echo),
     ([b'up\n'], b'p\r\n'))


def redirected(scenario, data):
    with open('input', 'wb') as f:
        f.write(data)
    with open('input', 'rb') as f:
        p = run([prog, scenario], stdin=f)
    c.eq(f'{scenario} redirected: exit status ({p.stderr.decode(errors="replace")})',
         p.returncode, 0)
    return p.stdout, results()


out, got = redirected('fgets', b'one\r\ntwo\x08o\nlast')
c.eq('redirected: lines, edited, the last one given a newline', got,
     [b'one\n', b'two\n', b'last\n', b'NULL'])
c.eq('redirected: echoed on stdout, the added newline not', out,
     b'one\ntwo\x08 \x08o\nlast')

out, got = redirected('gets', b'x\ny')
c.eq('redirected: gets', got, [b'x', b'y', b'NULL'])

out, got = redirected('ungetc-newline', b'next\n')
c.eq('redirected: a pushed-back newline is a line of its own', (got, out),
     ([b'\n', b'', b'next\n'], b'next\n'))

out, got = redirected('fgets', b'')
c.eq('redirected: nothing to read', (got, out), ([b'NULL'], b''))

c.done()
