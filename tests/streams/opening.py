"""The kernel's side of opening: the flags and permission bits that each mode asks for, a
read-only file opened by a user who cannot write it, two processes appending to one file,
temporary files (their names, a planted link, their removal at exit), perror's texts on stdout
and fseek on a pipe."""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'streams/opening')


def status(what, p):
    c.eq(f'{what}: exit status ({p.stderr.decode(errors="replace")})', p.returncode, 0)


def umask_022():
    os.umask(0o022)


# The flags of every mode, in the order the scenario opens them.
RD, WR, RW = 'O_RDONLY', 'O_WRONLY', 'O_RDWR'
CREATE = '|O_CREAT|O_TRUNC, 0664'
APPEND = '|O_CREAT|O_APPEND, 0664'
expected = [RD, WR + CREATE, WR + APPEND, RD, WR + CREATE, WR + APPEND, RW, RW + CREATE,
            RW + APPEND, RW, RW, RW + CREATE, RW + CREATE, RW + APPEND, RW + APPEND,
            WR + APPEND, 'O_RDWR|O_CREAT|O_EXCL, 0600']
with open('m', 'wb') as f:
    f.write(b'0123456789')
for name in ('new', 'ZZZZZZZA.$$$'):
    if os.path.lexists(name):
        os.unlink(name)
p, calls = strace([prog, 'flags'], ['open'], preexec_fn=umask_022)
status('flags', p)
c.eq('the open flags of each mode', [x.args.split(', ', 1)[1] for x in calls], expected)
c.eq('append modes never truncate', os.path.getsize('m'), 0)  # the last "w" modes did
c.eq('a created file: 0664 less the umask', stat.S_IMODE(os.stat('new').st_mode), 0o644)
c.eq('the temporary file is gone', os.path.lexists('ZZZZZZZA.$$$'), False)

# A file that its owner (root) may write and everybody may read, opened by another user. The
# directory and the program are copied where that user can reach them.
if os.geteuid() == 0:
    nobody = 65534
    place = tempfile.mkdtemp(prefix='velt-ro-')
    try:
        os.chmod(place, 0o755)
        helper = os.path.join(place, 'opening')
        shutil.copy(prog, helper)
        os.chmod(helper, 0o755)
        with open(os.path.join(place, 'ro'), 'w') as f:
            f.write('readable\n')
        os.chmod(os.path.join(place, 'ro'), 0o644)

        def drop():
            os.setgid(nobody)
            os.setuid(nobody)

        status('read-only', run([helper, 'read-only'], cwd=place, preexec_fn=drop))
    finally:
        shutil.rmtree(place)
else:
    # Not root: the file is made unwritable for this user instead.
    with open('ro', 'w') as f:
        f.write('readable\n')
    os.chmod('ro', 0o444)
    status('read-only', run([prog, 'read-only']))
    os.chmod('ro', 0o644)

# Two processes append at once; no line is lost or overwritten.
with open('log', 'wb'):
    pass
procs = [subprocess.Popen([prog, 'append', tag], stderr=subprocess.PIPE) for tag in 'xy']
for tag, q in zip('xy', procs):
    q.wait(timeout=60)
    c.eq(f'appender {tag}: exit status ({q.stderr.read().decode(errors="replace")})',
         q.returncode, 0)
    q.stderr.close()
with open('log') as f:
    lines = f.read().split('\n')
c.eq('two appenders: every line there once, each writer\'s in order',
     ([l for l in lines if l.startswith('x ')], [l for l in lines if l.startswith('y ')],
      len(lines)),
     ([f'x {i}' for i in range(500)], [f'y {i}' for i in range(500)], 1001))

# A planted link is not followed: the next name is taken; every temporary stream starts its
# search at the first name. Files left open go at exit.
with open('target', 'w') as f:
    f.write('precious')
if os.path.lexists('ZZZZZZZA.$$$'):
    os.unlink('ZZZZZZZA.$$$')
os.symlink('target', 'ZZZZZZZA.$$$')
p, calls = strace([prog, 'temporaries'], ['open', 'unlink'])
status('temporaries', p)
c.eq('temporaries: the names tried and removed',
     [(x.name, x.result) for x in calls],
     [('open', -17), ('open', 3), ('open', -17), ('open', -17), ('open', 4), ('unlink', 0),
      ('unlink', 0)])
with open('target') as f:
    c.eq('temporaries: the link\'s target untouched', f.read(), 'precious')
c.eq('temporaries: the link stays, the files are gone',
     [os.path.lexists(n) for n in ('ZZZZZZZA.$$$', 'ZZZZZZZB.$$$', 'ZZZZZZZC.$$$')],
     [True, False, False])
os.unlink('ZZZZZZZA.$$$')

p = run([prog, 'perror'])
status('perror', p)
c.eq('perror: its texts on stdout', p.stdout,
     b'No error has occurred\nNo error has occurred\nopen: An error has occurred\nend\n')

r, w = os.pipe()
os.write(w, b'hello\n')
os.close(w)
p = run([prog, 'pipe'], stdin=r)
os.close(r)
status('pipe', p)

c.done()
