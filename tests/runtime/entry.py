"""velt-cc's -mkernel-entry: with vdso a program enters the kernel through the entry that the
kernel publishes in the auxiliary vector, with trap (the default) through int 0x80; either way
it makes the same system calls with the same arguments and results. A value that is neither is
refused and nothing is linked."""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run, strace  # noqa: E402

c = Checks()
tests = sys.argv[1]
cc = os.path.join(tests, '..', 'bin', 'velt-cc')
source = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'entry.c')
calls = ['read', 'write', 'open', 'close', 'lseek', 'ioctl', 'unlink', '_llseek', 'exit']


def traffic(entry):
    exe = f'entry_{entry}'
    p = run([cc, '-O2', f'-mkernel-entry={entry}', source, '-o', exe])
    if not c.eq(f'{entry}: builds', (p.returncode, p.stderr), (0, b'')):
        return None, []
    p, seen = strace(['./' + exe], calls)
    c.eq(f'{entry}: runs', (p.returncode, p.stdout), (0, f'through the kernel\n{entry}\n'.encode()))
    # Addresses differ between two programs, and so does the last line; nothing else may.
    return p, [(k.name, re.sub(r'0x[0-9a-f]+', 'ADDR', k.args.replace(
        '\\x76\\x64\\x73\\x6f', '\\x74\\x72\\x61\\x70')), k.result) for k in seen]


_, trap = traffic('trap')
_, vdso = traffic('vdso')
c.true('the calls were traced', len(trap) > 5)
c.eq('the same system calls either way', vdso, trap)

p = run([cc, '-mkernel-entry=sysenter', source, '-o', 'entry_bad'])
c.eq('an unknown entry is refused', (p.returncode != 0, os.path.exists('entry_bad')), (True, False))
c.true('the refusal names the choices', b'trap' in p.stderr and b'vdso' in p.stderr)
c.done()
