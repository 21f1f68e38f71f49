"""The POSIX layer against the kernel's own view: stat's fields against os.stat, with a 32-bit
and a 64-bit off_t and a file beyond 4 GiB; descriptor flags in /proc/PID/fdinfo; record locks
seen by a second process and by the host; isatty and ioctl on a terminal; mkstemp's open and its
retries; _exit's end; getcwd below a path longer than PATH_MAX; getpwuid against the host's
database; getopt's messages."""
import errno
import fcntl
import os
import pty
import pwd
import struct
import subprocess
import sys
import termios

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run, strace  # noqa: E402

c = Checks()
probe = program(sys.argv[1], 'posix/probe')
probe64 = program(sys.argv[1], 'posix/probe64')


def out(args, **kw):
    p = run(args, **kw)
    return p.stdout.decode()


def expected_stat(st):
    def t(ns):
        return f'{ns // 10**9}.{ns % 10**9:09d}'
    return (f'size {st.st_size} ino {st.st_ino} dev {st.st_dev} mode {st.st_mode:o} '
            f'nlink {st.st_nlink} uid {st.st_uid} gid {st.st_gid} blocks {st.st_blocks} '
            f'blksize {st.st_blksize} rdev {st.st_rdev} atime {t(st.st_atime_ns)} '
            f'mtime {t(st.st_mtime_ns)} ctime {t(st.st_ctime_ns)}\n')


# The layouts a program sees.
c.eq('sizes, 32-bit off_t', out([probe, 'sizes']), 'off_t 4 stat 80 flock 16\n')
c.eq('sizes, 64-bit off_t', out([probe64, 'sizes']), 'off_t 8 stat 84 flock 24\n')

# stat, lstat and fstat give every field as the kernel has it.
with open('small', 'wb') as f:
    f.write(b'x' * 5000)
os.utime('small', ns=(1_000_000_123, 1_600_000_000_987_654_321))
if os.path.lexists('link'):
    os.unlink('link')
os.symlink('small', 'link')
for prog in (probe, probe64):
    name = os.path.basename(prog)
    for cmd, path, st in (('stat', 'small', os.stat('small')), ('fstat', 'small', os.stat('small')),
                          ('lstat', 'link', os.lstat('link')), ('stat', '.', os.stat('.')),
                          ('stat', '/dev/null', os.stat('/dev/null'))):
        c.eq(f'{name} {cmd} {path}', out([prog, cmd, path]), expected_stat(st))
    c.eq(f'{name} stat missing', out([prog, 'stat', 'nothing']), f'error {errno.ENOENT}\n')

# A sparse file beyond 4 GiB: the 32-bit forms refuse with EOVERFLOW, the 64-bit ones see it.
big = 5 * 2**30 + 7
with open('big', 'wb') as f:
    f.truncate(big)
for cmd in ('stat', 'fstat'):
    want = 'open error 75\n' if cmd == 'fstat' else f'error {errno.EOVERFLOW}\n'
    c.eq(f'probe {cmd} big', out([probe, cmd, 'big']), want)
    c.eq(f'probe64 {cmd} big', out([probe64, cmd, 'big']), expected_stat(os.stat('big')))
c.eq('probe seek big', out([probe, 'seek', 'big', '100']),
     f'fd -1 at -1 end -1 errno {errno.EBADF}\n')
c.eq('probe64 seek big', out([probe64, 'seek', 'big', '100']), f'fd 3 at 100 end {big} errno 0\n')
p, calls = strace([probe64, 'seek', 'big', '100'], ['open', '_llseek', 'lseek'])
c.eq('probe64 opens with O_LARGEFILE', [x.args.split(', ', 1)[1] for x in calls
                                         if x.name == 'open'][-1:], ['O_RDONLY|O_LARGEFILE'])
c.eq('probe64 seeks with _llseek', [x.name for x in calls if x.name != 'open'],
     ['_llseek', '_llseek'])
os.unlink('big')

# The flags of descriptors, as /proc shows them while the probe waits.
p = subprocess.Popen([probe, 'fds'], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
line = p.stdout.readline().decode()
c.eq('fds line', line, 'fd 3 dup2 9 dupfd 20\n')


def fdinfo(fd):
    with open(f'/proc/{p.pid}/fdinfo/{fd}') as f:
        return int(dict(x.split(':\t') for x in f.read().splitlines() if ':\t' in x)['flags'], 8)


cloexec, nonblock, append = 0o2000000, 0o4000, 0o2000
c.eq('fd 3: O_CLOEXEC, and the status flags set', fdinfo(3) & (cloexec | nonblock | append | 3),
     cloexec | nonblock | append | os.O_RDWR)
c.eq('fd 9 from dup2: no O_CLOEXEC, the same file flags', fdinfo(9) & (cloexec | nonblock | append),
     nonblock | append)
c.eq('fd 20 from F_DUPFD_CLOEXEC', fdinfo(20) & cloexec, cloexec)
c.eq('fd 9 names the file', os.readlink(f'/proc/{p.pid}/fd/9'), os.path.abspath('fds-file'))
p.communicate(b'g')

# Record locks: a second process finds the lock held, with the holder's pid and range, and so
# does the host's own fcntl; after the holder ends, the region is free.
with open('locked', 'wb') as f:
    f.write(b'\0' * 100)
for prog in (probe, probe64):
    name = os.path.basename(prog)
    holder = subprocess.Popen([prog, 'lock', 'locked', 'w', '10', '20'], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE)
    line = holder.stdout.readline().decode()
    c.eq(f'{name} lock taken', line, f'locked {holder.pid}\n')
    c.eq(f'{name} second process sees it', out([prog, 'testlock', 'locked', '0', '0']),
         f'held write by {holder.pid} at 10+20\nsetlk error {errno.EAGAIN}\n')
    c.eq(f'{name} outside the range', out([prog, 'testlock', 'locked', '30', '5']),
         'free\nsetlk done\n')
    with open('locked', 'r+b') as f:
        try:
            fcntl.lockf(f, fcntl.LOCK_SH | fcntl.LOCK_NB, 1, 15)
            c.true(f'{name} the host sees the lock', False)
        except OSError as e:
            c.eq(f'{name} the host sees the lock', e.errno in (errno.EAGAIN, errno.EACCES), True)
    holder.communicate(b'g')
    c.eq(f'{name} freed at the end', out([prog, 'testlock', 'locked', '0', '0']),
         'free\nsetlk done\n')
    # A waiting lock (F_SETLKW) is granted once the holder lets go.
    holder = subprocess.Popen([prog, 'lock', 'locked', 'w', '0', '0'], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE)
    holder.stdout.readline()
    waiter = subprocess.Popen([prog, 'lockw', 'locked', 'r', '0', '1'], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE)
    holder.communicate(b'g')
    c.eq(f'{name} F_SETLKW granted', waiter.stdout.readline().decode(), f'locked {waiter.pid}\n')
    waiter.communicate(b'g')
# With a 64-bit off_t, a lock beyond 4 GiB keeps its range.
far = 5 * 2**30
holder = subprocess.Popen([probe64, 'lock', 'locked', 'w', str(far), '10'], stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE)
holder.stdout.readline()
c.eq('probe64 lock beyond 4 GiB', out([probe64, 'testlock', 'locked', str(far + 5), '100']),
     f'held write by {holder.pid} at {far}+10\nsetlk error {errno.EAGAIN}\n')
c.eq('probe64 below it', out([probe64, 'testlock', 'locked', str(far - 100), '100']),
     'free\nsetlk done\n')
holder.communicate(b'g')

# mkstemp: one open with O_EXCL and mode 0600; names that exist are passed over, however they
# exist (a planted symbolic link among them), and no file is touched on the way.
p, calls = strace([probe, 'mkstemp'], ['open'])
c.eq('mkstemp opens once, with O_EXCL and 0600', [x.args.split(', ', 1)[1] for x in calls],
     ['O_RDWR|O_CREAT|O_EXCL, 0600'])
name = p.stdout.decode().split()[1]
c.eq('mkstemp file mode', os.stat(name).st_mode & 0o777, 0o600)
os.unlink(name)
cmd = ['strace', '-qq', '-o', 'mkstemp.trace', '-e', 'trace=open',
       '-e', 'inject=open:error=EEXIST:when=1..3', probe, 'mkstemp']
p = run(cmd)
with open('mkstemp.trace') as f:
    tried = [line.split('"')[1] for line in f if 'probe-' in line]
os.unlink('mkstemp.trace')
c.eq('mkstemp tries again after EEXIST', len(tried), 4)
c.eq('mkstemp: a new name each time', len(set(tried)), 4)
name = p.stdout.decode().split()[1] if p.stdout else ''
c.eq('mkstemp result is the last name', name, tried[-1] if tried else None)
if name:
    os.unlink(name)
p = run(['strace', '-qq', '-o', '/dev/null', '-e', 'inject=open:error=EACCES:when=1', probe,
         'mkstemp'])
c.eq('mkstemp gives up on another error', p.stdout.decode(), f'-1 - {errno.EACCES}\n')

# _exit and _Exit: nothing buffered is written, no atexit work; the terminal is given back
# before the exit. (exit, for comparison, runs the atexit function and flushes.)
p = run([probe, 'exit', 'x'])
c.eq('exit: status and output', (p.returncode, p.stdout, p.stderr),
     (5, b'atexit ran\npending', b'buffered'))
for arg, status in (('e', 3), ('E', 4)):
    p, calls = strace([probe, 'exit', arg], ['write', 'ioctl', 'exit', 'exit_group'])
    c.eq(f'exit {arg}: status and output', (p.returncode, p.stdout, p.stderr), (status, b'', b''))
    c.eq(f'exit {arg}: calls', [(x.name, x.args.split(',')[0], 'TCSETS' in x.args)
                                 for x in calls][-2:],
         [('ioctl', '0', True), ('exit', str(status), False)])

# getcwd below a path longer than PATH_MAX: no name fits, nothing breaks.
deep = os.path.abspath('deep')
os.makedirs(deep, exist_ok=True)
here = os.getcwd()
os.chdir(deep)
try:
    for _ in range(50):
        os.makedirs('d' * 100, exist_ok=True)
        os.chdir('d' * 100)
    p = run([probe, 'cwd'])
    c.eq('getcwd beyond PATH_MAX', p.stdout.decode(),
         f'buffer (null) {errno.ENAMETOOLONG}\nallocated (null) {errno.ENAMETOOLONG}\n')
finally:
    os.chdir(here)
p = run([probe, 'cwd'], cwd=deep)
c.eq('getcwd', p.stdout.decode(), f'buffer {deep} 0\nallocated {deep} 0\n')

# getpwuid reads the host's database.
for uid in sorted({0, os.getuid(), 65534}):
    try:
        e = pwd.getpwuid(uid)
        want = f'{e.pw_name}:{e.pw_passwd}:{e.pw_uid}:{e.pw_gid}:{e.pw_gecos}:{e.pw_dir}:{e.pw_shell}\n'
    except KeyError:
        want = 'none 0\n'
    c.eq(f'getpwuid({uid})', out([probe, 'passwd', str(uid)]), want)
c.eq('getpwuid of nobody there', out([probe, 'passwd', '3999999999']), 'none 0\n')

# Identities and terminals.
c.eq('getpid and the user', out([probe, 'pid']).split()[1:], [str(os.getuid()), str(os.geteuid())])
p = subprocess.run([probe, 'pid'], stdout=subprocess.PIPE)
c.true('getpid is a process id', int(p.stdout.split()[0]) > 1)
c.eq('isatty of a file and a pipe', out([probe, 'isatty']), f'0 0 {errno.ENOTTY}\n')
leader, follower = pty.openpty()
p = run([probe, 'isatty'], stdin=follower)
os.close(follower)
os.close(leader)
c.eq('isatty of a terminal', p.stdout.decode(), f'1 0 {errno.ENOTTY}\n')
leader, follower = pty.openpty()
fcntl.ioctl(leader, termios.TIOCSWINSZ, struct.pack('HHHH', 33, 101, 0, 0))
p = run([probe, 'winsize'], stdin=follower)
os.close(follower)
os.close(leader)
c.eq('ioctl TIOCGWINSZ', p.stdout.decode(), '33 rows 101 columns\n')
c.eq('ioctl on no terminal', out([probe, 'winsize']), f'error {errno.ENOTTY}\n')

# getopt's messages on stderr, POSIX's two errors; none with ":" or opterr 0.
for args, want_out, want_err in (
        (['ab:', '-x', '-a'], f'? {ord("x")}\na {ord("x")}\noptind 3\n',
         'PROG: illegal option -- x\n'),
        (['ab:', '-b'], f'? {ord("b")}\noptind 3\n', 'PROG: option requires an argument -- b\n'),
        ([':ab:', '-x', '-b'], f'? {ord("x")}\n: {ord("b")}\noptind 4\n', ''),
        ([':ab:', '-b', '-x'], 'b 0\noptind 3\n', ''),
        (['ab:', '-ab', 'v', 'rest'], 'a 0\nb 0\noptind 3\n', '')):
    p = run([probe, 'getopt'] + args)
    c.eq(f'getopt {args}', (p.stdout.decode(), p.stderr.decode().replace(probe, 'PROG')),
         (want_out, want_err))
c.done()
