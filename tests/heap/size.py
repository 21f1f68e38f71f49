"""The heap arena's size is chosen when the program is linked: velt-cc's -z heap-size=SIZE in
each of its spellings, VELT_HEAP_SIZE in a source file (C and C++), the option over the source,
and the default of 31,000,000 bytes when neither is given. The arena's size in nm, the largest
request and what a program can allocate follow the size; a size that cannot work is refused
by the driver with a message, and nothing is linked."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
tests = os.path.realpath(os.path.join(os.path.dirname(__file__), '..'))
bin_dir = os.path.realpath(os.path.join(sys.argv[1], '..', 'bin'))
cc = os.path.join(bin_dir, 'velt-cc')
cxx = os.path.join(bin_dir, 'velt-c++')
helper = os.path.join(tests, 'heap', 'size.c')
TAIL = 1000000
GIB = 1 << 30


def link(what, out, *args, driver=cc, want=0):
    if os.path.exists(out):
        os.remove(out)
    # Without builtins, so that no allocation is folded away.
    p = run([driver, '-O2', '-fno-builtin', f'-I{tests}', *args, '-o', out])
    if not c.eq(f'{what}: link status', p.returncode, want):
        print(p.stderr.decode(errors='replace'), file=sys.stderr)
    return p


def symbols(path):
    """{name: (value, size)} of the arena and the limit, from nm."""
    out = subprocess.run(['nm', '-S', path], capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        f = line.split()
        if f[-1] == '_heap_arena' and len(f) == 4:
            found['arena'] = int(f[1], 16)
        if f[-1] == '_heap_limit':
            found['limit'] = int(f[0], 16)
    return found


def sized(what, out, size):
    """The program at out has an arena of size bytes and the limit that follows."""
    c.eq(f'{what}: nm', symbols(out), {'arena': size, 'limit': size - TAIL})
    p = run([os.path.abspath(out), 'limit', str(size - TAIL)])
    c.eq(f'{what}: requests', (p.returncode, p.stdout), (0, b'over 1 most 1 more 1\n'))


# The default: as it always was, a request above 30,000,000 bytes refused.
link('default', 'default', helper)
sized('default', 'default', 31000000)

# 1 GiB in each spelling; 900 MB filled and freed.
for args in [['-z', 'heap-size=1G'], ['-z', 'heap-size=1g'], ['-zheap-size=1024M'],
             ['-Wl,-z,heap-size=1048576K'], ['-z', f'heap-size={GIB}'],
             ['-z', 'heap-size=0001G']]:
    what = ' '.join(args)
    link(what, 'gib', helper, *args)
    sized(what, 'gib', GIB)
p = run([os.path.abspath('gib'), 'fill'], timeout=120)
c.eq('1 GiB: 900 MB filled', (p.returncode, p.stdout.split(b' blocks')[0].split(b' in ')[0]),
     (0, b'filled 900000000 bytes'))
c.true('1 GiB: in many blocks', p.returncode == 0 and int(p.stdout.split()[4]) > 1000)
c.eq('1 GiB: every byte kept, the region whole again', p.stdout.split(b'blocks, ')[-1],
     b'0 wrong, whole again 1\n')
# The last option counts.
link('two options', 'two', helper, '-z', 'heap-size=2G', '-z', 'heap-size=64M')
sized('two options', 'two', 64 << 20)

# The smallest and the largest size.
link('smallest', 'small', helper, '-z', 'heap-size=1000084')
sized('smallest', 'small', 1000084)
link('largest', 'large', helper, '-z', 'heap-size=3584M')
sized('largest', 'large', 3584 << 20)

# In a source file, in C and C++; the option wins over it.
with open('define.c', 'w') as f:
    f.write('#include <velt/heap.h>\nVELT_HEAP_SIZE(64 * 1048576);\n')
with open('define.cpp', 'w') as f:
    f.write('#include <velt/heap.h>\nVELT_HEAP_SIZE(96 << 20);\n')
link('source', 'source', helper, 'define.c')
sized('source', 'source', 64 << 20)
link('source, C++', 'source', '-x', 'c++', 'define.cpp', '-x', 'none', helper, driver=cxx)
sized('source, C++', 'source', 96 << 20)
link('source and option', 'source', helper, 'define.c', '-z', 'heap-size=128M')
sized('source and option', 'source', 128 << 20)
with open('small.c', 'w') as f:
    f.write('#include <velt/heap.h>\nVELT_HEAP_SIZE(1000083);\n')
link('source too small', 'source', helper, 'small.c', want=1)
c.true('source too small: nothing linked', not os.path.exists('source'))

# Sizes that cannot work.
for value, why in [('0', 'too small'), ('1000083', 'too small'), ('900K', 'too small'),
                   ('3585M', 'too large'), ('4G', 'too large'), ('3758096385', 'too large'),
                   ('99999999999999999999999', 'too large'), ('', 'not a size'),
                   ('abc', 'not a size'), ('12x', 'not a size'), ('1e9', 'not a size'),
                   ('-5', 'not a size'), ('0x100000', 'not a size'), ('1.5G', 'not a size'),
                   ('1MB', 'not a size')]:
    what = f'heap-size={value}'
    p = link(what, 'refused', helper, '-z', what, want=1)
    msg = p.stderr.decode(errors='replace')
    c.true(f'{what}: says why ({msg!r})',
           msg.startswith(f'velt-cc: -z heap-size={value} cannot work with velt: {why}'))
    c.true(f'{what}: nothing linked', not os.path.exists('refused'))
# In a response file, through -Xlinker or in another -Wl spelling the option would reach the
# linker, which ignores it: refused instead.
with open('options', 'w') as f:
    f.write('-z heap-size=1G\n')
for what, args in [('response file', ['@options']),
                   ('-Xlinker', ['-Xlinker', '-z', '-Xlinker', 'heap-size=1G']),
                   ('-Wl,-zheap-size', ['-Wl,-zheap-size=1G']),
                   ('-Wl,-z -Wl,heap-size', ['-Wl,-z', '-Wl,heap-size=1G']),
                   ('-Wl,-z,now,-z,heap-size', ['-Wl,-z,now,-z,heap-size=1G'])]:
    p = link(what, 'refused', helper, *args, want=1)
    c.true(f'{what}: says why', b'is given to velt-cc as -z heap-size=SIZE' in p.stderr)
    c.true(f'{what}: nothing linked', not os.path.exists('refused'))
c.done()
