"""The library's vector code may be called on a stack aligned to 4 bytes only. Every object of
libvelt.a with SSE code comes from a file that the build compiles for such a stack (the list
CMakeLists.txt derives from the sources, passed here), and every function that reaches the
stack with an SSE instruction needing 16-byte alignment realigns its frame first."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks  # noqa: E402

c = Checks()
library = os.path.join(sys.argv[1], '..', 'lib', 'libvelt.a')
listed = {os.path.basename(s) + '.o' for s in sys.argv[2:]}
c.true('the build lists the vector files', listed)

text = subprocess.run(['objdump', '-d', '--no-show-raw-insn', library], capture_output=True,
                      text=True, check=True).stdout
functions = {}
obj = name = None
for line in text.splitlines():
    m = re.match(r'^(\S+\.o):\s+file format', line)
    if m:
        obj = m.group(1)
        continue
    m = re.match(r'^[0-9a-f]+ <(.+)>:$', line)
    if m:
        name = (obj, m.group(1))
        functions[name] = []
    elif name and line.startswith(' '):
        functions[name].append(line)

# Loads and stores that accept any address; every other SSE instruction with a memory operand
# faults on one not aligned to 16.
UNALIGNED = {'movdqu', 'movups', 'movupd', 'movq', 'movd', 'movss', 'movsd', 'movlps', 'movhps',
             'movlpd', 'movhpd', 'lddqu'}
# The stack: %esp, and %ebp where the function made it its frame pointer (elsewhere it may hold
# any address).
STACK = re.compile(r'\(%esp[^)]*\)')
FRAME = re.compile(r'\((%esp|%ebp)[^)]*\)')
vector_objects = set()
for (obj, func), lines in functions.items():
    sse = [l for l in lines if '%xmm' in l]
    if not sse:
        continue
    vector_objects.add(obj)
    framed = any(re.search(r'mov\s+%esp,%ebp', l) for l in lines)
    stack = FRAME if framed else STACK
    aligned = [l for l in sse if stack.search(l)
               and l.split('\t')[-1].split()[0] not in UNALIGNED]
    if aligned:
        realigns = any(re.search(r'and\s+\$0xf+[0-9a-f]?0,%esp', l) for l in lines)
        c.true(f'{obj} {func} realigns its frame before {aligned[0].split(chr(9))[-1]}',
               realigns)
c.true('there is vector code', vector_objects)
for obj in sorted(vector_objects):
    c.true(f'{obj} has vector code and is built for a 4-byte stack', obj in listed)
c.done()
