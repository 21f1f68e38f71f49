"""getenv reads the environment the kernel passes, found after argv at start-up, at every start
level; system runs no command and starts no process."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run, strace  # noqa: E402

c = Checks()
prog = program(sys.argv[1], 'runtime/environ')


def lookups(env, names):
    p = run(['env', '-i'] + env + [prog] + names)
    c.eq(f'{env}: status', (p.returncode, p.stderr), (0, b''))
    return p.stdout.decode().splitlines()


def expect(env, pairs):
    names = [n for n, _ in pairs]
    want = [f'{n}={v}' if v is not None else f'{n} absent' for n, v in pairs]
    got = lookups(env, names)
    c.eq(f'{env} {names}', got, ['first ' + w for w in want] + ['nested ' + w for w in want])


expect(['A=1'], [('A', '1'), ('B', None), ('a', None), ('AA', None), ('', None)])
expect([], [('A', None), ('PATH', None)])
# A name that is a prefix of another, or the other way round, is not the other.
expect(['AB=2', 'A=1', 'ABC=3'], [('A', '1'), ('AB', '2'), ('ABC', '3'), ('ABCD', None),
                                  ('B', None)])
expect(['AB=2'], [('A', None), ('ABC', None)])
# Values are everything after the first "=", empty ones included.
expect(['E=', 'Q=a=b', 'S=with space'], [('E', ''), ('Q', 'a=b'), ('S', 'with space'),
                                         ('Q=a', None)])
many = [f'V{i}={i * 7}' for i in range(500)]
expect(many, [('V0', '0'), ('V499', '3493'), ('V250', '1750'), ('V500', None)])
# Arguments are not the environment.
expect(['X=1'], [('X', '1'), ('-system', None)])

p, calls = strace([prog, '-system'], ['process'])
c.eq('system: status', (p.returncode, p.stderr), (0, b''))
c.eq('system: no process started', [k.name for k in calls if k.name != 'exit'], ['execve'])
c.done()
