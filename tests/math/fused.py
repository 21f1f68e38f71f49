"""fma and remquo against exact rational arithmetic on random arguments: fma is x * y + z
rounded once (ties to even, into the subnormals, overflow to an infinity), also where z cancels
most of the product or is far below it; remquo's remainder is x - n y exactly, n the nearest
integer to x / y (ties to even), with the quotient's low three bits and sign. fused.py DIR
[--count N] [--seed S]."""
import argparse
import math
import os
import random
import struct
import subprocess
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks  # noqa: E402

ap = argparse.ArgumentParser()
ap.add_argument('tests')
ap.add_argument('--count', type=int, default=8000)
ap.add_argument('--seed', type=int, default=1)
a = ap.parse_args()
c = Checks()
rng = random.Random(a.seed)


def any_double():
    k = rng.random()
    if k < 0.3:
        return struct.unpack('<d', struct.pack('<Q', rng.getrandbits(64)))[0]
    if k < 0.6:
        return math.ldexp(1 + rng.getrandbits(52) / 2**52, rng.randint(-60, 60)) * rng.choice([1, -1])
    return float(rng.randint(-2**26, 2**26)) * 2.0 ** rng.randint(-30, 30)


def rounded(q):
    """The double nearest the rational q, ties to even."""
    if q == 0:
        return 0.0
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if F(2) ** e > q:
        e -= 1
    if F(2) ** (e + 1) <= q:
        e += 1
    E = max(e, -1022) - 52
    m = q / F(2) ** E
    n = m.numerator // m.denominator
    if m - n > F(1, 2) or (m - n == F(1, 2) and n & 1):
        n += 1
    if E > 971 or (n >= 2**53 and E == 971):
        return sign * math.inf
    return sign * math.ldexp(n, E)


cases = []
while len(cases) < a.count:
    x, y, z = any_double(), any_double(), any_double()
    if not all(map(math.isfinite, (x, y, z))) or y == 0:
        continue
    k = rng.random()
    if k < 0.3 and math.isfinite(x * y) and x * y != 0:
        # z all but cancels the product: the result is the product's lost low part.
        z = -(x * y) * (1 + rng.choice([0, 2**-52, -2**-53, 2**-30]))
    elif k < 0.4:
        z = math.ldexp(rng.random(), rng.randint(-1074, -1000))
    if math.isfinite(z):
        cases.append((x, y, z))
data = b''.join(struct.pack('<3d', *t) for t in cases)
p = subprocess.run([os.path.join(a.tests, 'math', 'fused')], input=data, stdout=subprocess.PIPE)
c.eq('helper output', (p.returncode, len(p.stdout)), (0, len(data)))
vals = struct.unpack('<%dd' % (3 * len(cases)), p.stdout[:len(data)].ljust(len(data), b'\0'))
for i, (x, y, z) in enumerate(cases):
    f, r, q = vals[3 * i:3 * i + 3]
    exact = F(x) * F(y) + F(z)
    want = rounded(exact)
    if not c.true(f'fma({x.hex()}, {y.hex()}, {z.hex()}) = {want!r}, got {f!r}',
                  f == want and (exact != 0 or f == 0)):
        break
    t = F(x) / F(y)
    n = math.floor(t)
    if t - n > F(1, 2) or (t - n == F(1, 2) and n % 2):
        n += 1
    rem = F(x) - n * F(y)
    ok = r == float(rem) and (rem != 0 or math.copysign(1, r) == math.copysign(1, x))
    qi = int(q)
    ok = ok and abs(qi) % 8 == abs(n) % 8 and (qi == 0 or (qi < 0) == (t < 0))
    if not c.true(f'remquo({x.hex()}, {y.hex()}) = {float(rem)!r} and {n % 8} mod 8, '
                  f'got {r!r} and {qi}', ok):
        break
c.done()
