"""Three POSIX programs (tests/posix/programs), built unchanged by velt-cc and by the host's
compiler and C library, give the same output and status on the same files: a directory walk
with getopt options, a copy through descriptors and then through fdopen, and a file of records updated in place under
record locks, with a second process finding a lock held (velt's and the host's programs also
see each other's locks). Skipped when the host cannot build programs of its own."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

c = Checks()
build, host_cc, sources = sys.argv[1], sys.argv[2], sys.argv[3]
names = ('walk', 'copy', 'records')
velt = {n: program(build, 'posix/' + n) for n in names}
host = {}
for n in names:
    exe = os.path.abspath('host-' + n)
    p = run([host_cc, '-O2', '-Wall', '-Wextra', '-Werror', '-o', exe, os.path.join(sources, n + '.c')])
    if p.returncode != 0:
        print(f'skipped: the host compiler {host_cc} cannot build {n}.c natively:\n'
              + p.stderr.decode(), file=sys.stderr)
        sys.exit(77)
    host[n] = exe


def both(what, name, args, **kw):
    """Runs velt's and the host's program; their status and stdout must agree."""
    v = run([velt[name]] + args, **kw)
    h = run([host[name]] + args, **kw)
    c.eq(what, (v.returncode, v.stdout.decode()), (h.returncode, h.stdout.decode()))
    return v


# The walk over a small tree: directories, files of several sizes, a hidden file, an empty
# directory, a symbolic link (its own length, not followed) and a deep branch.
tree = os.path.abspath('tree')
shutil.rmtree(tree, ignore_errors=True)
for d in ('a', 'a/b', 'a/b/c', 'empty', 'z'):
    os.makedirs(os.path.join(tree, d))
for f, size in (('top', 10), ('.hidden', 1), ('a/one', 1000), ('a/b/two', 5000),
                ('a/b/c/three', 123457), ('z/zero', 0), ('a/b/c/x y', 4097)):
    with open(os.path.join(tree, f), 'wb') as fh:
        fh.write(b'w' * size)
os.symlink('a/b/two', os.path.join(tree, 'link'))
for args in ([tree], ['-a', tree], ['-ak', tree], ['-d', '1', tree], ['-a', '-d', '0', tree],
             ['-s', tree, os.path.join(tree, 'a')], ['-sk', tree], ['--', tree],
             ['-a', os.path.join(tree, 'top')], ['-x', tree], [], ['-d'], ['-d', '-1', tree],
             [os.path.join(tree, 'missing'), tree]):
    v = both(f'walk {args}', 'walk', args)
v = run([velt['walk'], '-a', tree])
c.true('walk lists every file', v.stdout.count(b'\n') == 14)

# The copy through descriptors, with buffers from one byte up and the source's mode.
for size, mode in ((0, 0o644), (1, 0o600), (10000, 0o751), (1 << 20, 0o640)):
    src = f'src-{size}'
    with open(src, 'wb') as f:
        f.write(os.urandom(size))
    os.chmod(src, mode)
    for buf in ([], ['-b', '1'] if size <= 10000 else ['-b', '3'], ['-b', '7'], ['-b', '100000']):
        for name in ('dst-velt', 'dst-host', 'dst-velt.2', 'dst-host.2'):
            if os.path.exists(name):
                os.unlink(name)
        v = run([velt['copy']] + buf + [src, 'dst-velt'])
        h = run([host['copy']] + buf + [src, 'dst-host'])
        c.eq(f'copy {size} {buf}', (v.returncode, v.stdout.decode()), (h.returncode, h.stdout.decode()))
        with open(src, 'rb') as a, open('dst-velt', 'rb') as b, open('dst-velt.2', 'rb') as b2:
            data = a.read()
            c.true(f'copy {size} {buf}: the bytes', data == b.read())
            c.true(f'copy {size} {buf}: the bytes through fdopen', data == b2.read())
        c.eq(f'copy {size} {buf}: the mode', os.stat('dst-velt').st_mode & 0o7777, mode)
both('copy of a missing file', 'copy', ['missing', 'dst'])
both('copy without arguments', 'copy', [])
both('copy with a bad size', 'copy', ['-b', '0', 'src-1', 'dst'])


# The records: the same session with each implementation, in a file of its own.
def holder(prog, path, i):
    p = subprocess.Popen([prog, path, 'hold', str(i)], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    line = p.stdout.readline().decode()
    return p, line


def session(impl):
    prog = impl['records']
    path = os.path.abspath(f'records-{os.path.basename(prog)}')
    if os.path.exists(path):
        os.unlink(path)
    log = []

    def step(*args):
        p = run([prog, path] + list(args))
        log.append((args, p.returncode, p.stdout.decode()))
    step('init', '5')
    step('add', '2', 'alice')
    step('add', '2', 'bob')
    step('add', '4', 'carol')
    step('add', '9', 'nobody')
    step('show')
    h, line = holder(prog, path, 3)
    log.append(('hold 3', line))
    step('try', '3')
    step('try', '2')
    step('add', '2', 'dave')  # another record is not blocked
    # A change to the held record waits for the lock.
    w = subprocess.Popen([prog, path, 'add', '3', 'eve'], stdout=subprocess.PIPE)
    time.sleep(0.3)
    log.append(('waiting', w.poll()))
    h.communicate(b'\n')
    log.append(('after release', w.communicate()[0].decode(), w.returncode))
    step('try', '3')
    step('init', '3')  # cut down to three records
    step('show')
    log.append(('size', os.path.getsize(path)))
    with open(path, 'rb') as f:
        log.append(('bytes', f.read()))
    return log


vlog, hlog = session(velt), session(host)
c.eq('records: the same session', vlog, hlog)
c.true('records: the waiting change ran after the release',
       ('waiting', None) in vlog and any(x[0] == 'after release' and 'eve, count 1' in x[1]
                                         for x in vlog))

# velt's and the host's programs see each other's locks on one file.
shared = os.path.abspath('records-shared')
run([velt['records'], shared, 'init', '4'])
for a, b in (('velt', 'host'), ('host', 'velt')):
    first, second = (velt, host) if a == 'velt' else (host, velt)
    h, line = holder(first['records'], shared, 1)
    c.eq(f'{a} holds', line, 'holding record 1\n')
    p = run([second['records'], shared, 'try', '1'])
    c.eq(f'{b} finds {a}\'s lock', p.stdout.decode(),
         'record 1 is locked by another process (bytes 32 to 63)\n')
    h.communicate(b'\n')
    p = run([second['records'], shared, 'add', '1', b])
    c.eq(f'{b} changes the record after the release', p.stdout.decode(),
         f'record 1: {b}, count {1 if a == "velt" else 2}\n')
p = run([host['records'], shared, 'show'])
c.eq('the host reads what both wrote', p.stdout.decode(),
     '0\t0\tempty\n1\t2\tvelt\n2\t0\tempty\n3\t0\tempty\n')
c.done()
