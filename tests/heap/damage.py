"""A damaged heap is found before the allocator writes through a damaged link: an overflow over
the next block's header, and writes into a freed block over its free links and its index node,
end the process with status 1 at the first heap call that follows or changes what was damaged,
with stdout flushed, nothing on stderr, no fault, no hang, and the victim block's bytes (where
a forged link points) untouched. The helper is built at -O0 and at -O2. Random damage at 400
seeds never makes the heap fault or hang."""
import subprocess
import sys
sys.path.insert(0, __file__.rsplit('/', 2)[0])
from velttest import Checks, program, run

CASES = []
for byte in ['00', '41', 'ff']:
    CASES += [(f'over-{byte}', call) for call in ['free-a', 'realloc-a']]
    CASES += [(f'freed-{byte}', call) for call in ['malloc', 'malloc-big', 'free-a', 'free-c']]
    CASES += [(f'after-{byte}', call) for call in ['malloc', 'malloc-big', 'free-a', 'free-c']]
for target in ['wild', 'victim', 'self']:
    CASES += [(f'{link}-{target}', call) for link in ['left', 'right', 'parent']
              for call in ['malloc', 'free-c']]
    CASES += [(f'{link}-{target}', call) for link in ['next', 'prev']
              for call in ['malloc', 'free-a']]

# free(b) after the overflow over b's header: caught when the word before b (requested) stays
# within the limit; above it, free ignores b as a pointer that malloc cannot have made.
CASES += [('over-00', 'free-b'), ('requested', 'realloc-a'), ('size', 'realloc-a')]
# A region's last block has no next block to confirm its size: a size below any block's.
CASES += [('last', 'realloc-t'), ('last', 'free-t')]

c = Checks()
for name in ['heap/damage', 'heap/damage_O0']:
    helper = program(sys.argv[1], name)
    for what, call in CASES:
        p = run([helper, what, call], timeout=10)
        case = f'{name} {what} {call}'
        c.eq(f'{case}: status', p.returncode, 1)
        c.eq(f'{case}: stdout', p.stdout, b'before intact\n')
        c.eq(f'{case}: stderr', p.stderr, b'')
    # Undamaged, the same calls run to the end.
    for call in ['free-a', 'free-b', 'free-c', 'malloc', 'malloc-big', 'realloc-a']:
        p = run([helper, 'none', call], timeout=10)
        c.eq(f'{name} undamaged {call}: status', p.returncode, 0)
        c.eq(f'{name} undamaged {call}: stdout', p.stdout, b'before after intact\n')
# Random damage (damage_random.c): every seed goes on or ends with status 1, within its time.
helper = program(sys.argv[1], 'heap/damage_random')
found = 0
for seed in range(1, 401):
    try:
        status = run([helper, str(seed)], timeout=10).returncode
    except subprocess.TimeoutExpired:
        status = 'hang'
    c.true(f'random damage, seed {seed}: status {status}', status in (0, 1))
    found += status == 1
c.true(f'random damage: found in {found} of 400', found > 40)
c.done()
