"""-g: gdb stops at the program's source lines and walks the stack back through velt's own
functions (tests/build/debug.c, built here with velt-cc -g)."""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
if shutil.which('gdb') is None:
    raise SystemExit('gdb is needed for this test (apt-get install gdb)')
cc = os.path.join(sys.argv[1], '..', 'bin', 'velt-cc')
source_root = os.path.realpath(sys.argv[2])
src = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'debug.c')
p = run([cc, '-g', src, '-o', 'debug'])
c.eq('built with -g', p.returncode, 0) or print(p.stderr.decode(), file=sys.stderr)
p = run(['gdb', '-q', '-batch', '-nx', '-ex', 'break compare', '-ex', 'break at_end',
         '-ex', 'run', '-ex', 'bt', '-ex', 'delete 1', '-ex', 'continue', '-ex', 'bt',
         './debug'], timeout=60)
out = p.stdout.decode(errors='replace')
with open(src) as f:
    lines = f.read().split('\n')
where = {name: next(i + 1 for i, line in enumerate(lines) if marker in line)
         for name, marker in (('compare', 'int x ='), ('at_end', 'printf("%d'),
                              ('main', 'qsort(v'))}

c.true('stopped in compare at its first line, shown',
       f'compare (a=' in out and f'debug.c:{where["compare"]}\n{where["compare"]}\t    int x ='
       in out)
frames = [line for line in out.split('\n') if re.match(r'#\d+ ', line)]
first = [f for f in frames if f.startswith('#0  compare')]
c.true('the backtrace from compare', first)
if first:
    i = frames.index(first[0])
    c.true(f'compare called from velt\'s qsort, with its source: {frames[i + 1]}',
           f'at {source_root}/' in frames[i + 1])
    # velt's own frames (its inlined helpers among them) lead back to main's call of qsort
    rest = frames[i + 1:]
    k = next((n for n, f in enumerate(rest) if f'main () at {src}:{where["main"]}' in f or
              f'main () at debug.c:{where["main"]}' in f), None)
    c.true('and qsort from main, through velt\'s frames only',
           k is not None and k > 0 and all(f'at {source_root}/' in f for f in rest[:k]))
last = frames[[i for i, f in enumerate(frames) if f.startswith('#0  at_end')][-1]:] if any(
    f.startswith('#0  at_end') for f in frames) else []
names = [re.sub(r'^#\d+\s+(0x[0-9a-f]+ in )?', '', f).split(' ')[0] for f in last]
c.eq('the backtrace from the exit, through velt to _start',
     [n for n in names if n in ('at_end', '_rt_exit', '_rt_start', '_start')],
     ['at_end', '_rt_exit', '_rt_start', '_start'])
c.true('velt\'s frames with their source lines',
       all(re.search(rf'at {re.escape(source_root)}/runtime/\w+\.cpp:\d+', f)
           for f in last if ' _rt_exit ' in f or ' _rt_start ' in f))
c.true('no broken backtrace', 'Backtrace stopped' not in out)
if c.failures:
    print(out, file=sys.stderr)
c.done()
