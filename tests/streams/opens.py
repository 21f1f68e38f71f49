"""Failed opens of every kind: a missing file or directory, a directory, a path through a file,
a name too long, a loop of links, no permission, a read-only filesystem, no descriptor left,
the kernel out of files, a full disk at the create, no slot left, no memory, a taken
temporary name, and freopen onto each of these. Each gives a null pointer, errno the kernel's
negated error number when the kernel refused (unchanged otherwise), and no record, slot or
descriptor left behind; a create that failed leaves no file. tests/streams/opens does the
opens; this script sets up each failure."""
import errno
import os
import resource
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'streams/opens')
injected = 0
tried = 0


def setup():
    for name in ('dir', 'file', 'loop1', 'loop2', 'gone'):
        if os.path.islink(name) or os.path.isfile(name):
            os.unlink(name)
        elif os.path.isdir(name):
            shutil.rmtree(name)
    os.mkdir('dir')
    with open('file', 'wb') as f:
        f.write(b'x')
    os.symlink('loop2', 'loop1')
    os.symlink('loop1', 'loop2')


def check(what, args, want, run_with=None, helper=None, **kw):
    """Runs the helper on args (path, mode pairs) and compares each line with want."""
    global tried
    p = (run_with or run)([helper or prog] + args, **kw)
    lines = p.stdout.decode().splitlines()
    tried += len(lines)
    for (path, mode), line, w in zip(zip(args[::2], args[1::2]), lines, want):
        c.eq(f'{what}: fopen({path[:40]!r}, {mode!r})', line, w)
    c.eq(f'{what}: a line for every open', len(lines), len(want))
    c.eq(f'{what}: status', p.returncode, 0)


KEPT = ' heap kept table kept descriptors kept'


def refused(name):
    return f'null {-getattr(errno, name)}' + KEPT


setup()
long_name = 'n' * 5000
kinds = [('missing', 'r', refused('ENOENT')), ('nodir/x', 'w', refused('ENOENT')),
         ('dir', 'w', refused('EISDIR')), ('dir', 'r+', refused('EISDIR')),
         ('dir', 'a', refused('EISDIR')), ('file/x', 'r', refused('ENOTDIR')),
         ('file/x', 'w', refused('ENOTDIR')), (long_name, 'w', refused('ENAMETOOLONG')),
         ('loop1', 'r', refused('ELOOP')), ('loop1', 'w', refused('ELOOP')),
         ('', 'r', refused('ENOENT')), ('file', 'q', 'null 12345' + KEPT),
         ('file', '', 'null 12345' + KEPT),
         ('freopen:missing', 'r', refused('ENOENT')), ('freopen:dir', 'w', refused('EISDIR')),
         ('freopen:file', 'x', 'null 12345' + KEPT),
         ('file', 'r', 'open' + KEPT)]
args = [x for path, mode, _ in kinds for x in (path, mode)]
p = run([prog] + args)
lines = p.stdout.decode().splitlines()
for (path, mode, want), line in zip(kinds, lines):
    c.eq(f'fopen({path[:40]!r}, {mode!r})', line, want)
c.eq('kinds: a line for every open', len(lines), len(kinds))
tried += len(lines)
c.eq('kinds: no file created by a failed create', os.path.exists('nodir'), False)

# A read-only filesystem: a tmpfs mounted read-only, where mounting is allowed.
os.makedirs('ro', exist_ok=True)
if subprocess.run(['mount', '-t', 'tmpfs', '-o', 'ro,size=64k', 'tmpfs', 'ro'],
                  stderr=subprocess.DEVNULL).returncode == 0:
    try:
        check('a read-only filesystem', ['ro/new', 'w', 'ro/new', 'a+', 'ro/new', 'r'],
              [refused('EROFS'), refused('EROFS'), refused('ENOENT')])
    finally:
        subprocess.run(['umount', 'ro'])
else:
    print('no tmpfs could be mounted: the read-only filesystem is skipped')

# No permission: a file nobody may read or write, opened by another user than root. The
# directory and the program are copied where that user can reach them, since the build tree
# may lie below a directory that only root may enter.
if os.geteuid() == 0:
    place = tempfile.mkdtemp(prefix='velt-perm-')
    try:
        os.chmod(place, 0o777)
        helper = os.path.join(place, 'opens')
        shutil.copy(prog, helper)
        os.chmod(helper, 0o755)
        locked = os.path.join(place, 'locked')
        with open(locked, 'wb') as f:
            f.write(b'secret')
        os.chmod(locked, 0)
        check('no permission', ['locked', 'r', 'locked', 'a', 'new-in-locked-dir', 'w'],
              [refused('EACCES'), refused('EACCES'), 'open' + KEPT], helper=helper, cwd=place,
              preexec_fn=lambda: (os.setgid(65534), os.setuid(65534)))
    finally:
        shutil.rmtree(place)

# No descriptor left: the limit on open files.
check('no descriptor left', ['file', 'r', 'tmpfile', '-'],
      [refused('EMFILE'), refused('EMFILE')],
      preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (3, 3)))
c.eq('no descriptor left: no temporary file made', os.path.exists('ZZZZZZZA.$$$'), False)

# The kernel out of files, and a full disk when the file is created.
for inject, name in (('open:error=ENFILE', 'ENFILE'), ('open:error=ENOSPC', 'ENOSPC'),
                     ('open:error=EINTR', 'EINTR')):
    def traced(cmd, **kw):
        p, _ = strace(['-e', 'inject=' + inject] + cmd, ['open'], **kw)
        return p
    check(f'{inject}', ['new-file', 'w', 'file', 'r', 'new-file', 'a'],
          [refused(name)] * 3, run_with=traced)
    injected += 3
    c.eq(f'{inject}: no file made', os.path.exists('new-file'), False)

# Taken temporary names: tmpfile goes on to the next name of the sequence, the 8th character
# from "A" to byte 255 (DEL left out), then a space there and "[" in the 7th, and so on: no
# name with a control character, a NUL or a "/" in it.
taken = ['ZZZZZZZ' + chr(b) + '.$$$' for b in range(65, 256) if b != 127] + \
    ['ZZZZZZ[' + chr(b) + '.$$$' for b in range(32, 47)]
for name in taken:
    with open(name.encode('latin-1'), 'wb') as f:
        f.write(b'planted')
check('temporary names taken', ['tmpfile', '-'], ['open' + KEPT])
c.eq('temporary names taken: the planted files are untouched',
     all(open(n.encode('latin-1'), 'rb').read() == b'planted' for n in taken), True)
left = sorted(n for n in os.listdir(b'.') if n.startswith(b'ZZZZZZ'))
c.eq('temporary names taken: the next name was made and removed', left,
     sorted(n.encode('latin-1') for n in taken))
for name in taken:
    os.unlink(name.encode('latin-1'))

print(f'opens tried: {tried}, of them injected: {injected}')
c.done()
