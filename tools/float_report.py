#!/usr/bin/env python3
"""How far velt's floating readers are from the nearest value.

Generates short decimal inputs (1 to 15 significant digits, decimal exponents within +-300, in
plain and scientific notation, a quarter negative) with a fixed seed, has strtod, sscanf "%lf"
and sscanf "%f" read each one, and compares the results with the nearest double (Python's
float(), which rounds correctly) and the nearest float (rounded here from the exact value).
Prints, for each reader, how many results differ and by how many units in the last place.

A report, not a test: nothing fails. Run it natively, never under valgrind, which computes
the x87 80-bit arithmetic in 64 bits.

    tools/float_report.py [--build DIR] [--count N] [--seed S]
"""
import argparse
import collections
import fractions
import os
import random
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def nearest_float(x):
    """The binary32 value nearest to the Fraction x (ties to even), as its 32 bits."""
    sign = 0x80000000 if x < 0 else 0
    x = abs(x)
    if x == 0:
        return sign
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if fractions.Fraction(2) ** e > x:
        e -= 1
    e = max(e, -126)  # below that the spacing stays that of the denormals
    q = x / fractions.Fraction(2) ** (e - 23)  # the significand in units of the last place
    m = q.numerator // q.denominator
    rest = q - m
    if rest > fractions.Fraction(1, 2) or (rest == fractions.Fraction(1, 2) and m & 1):
        m += 1
    if m == 1 << 24:
        m >>= 1
        e += 1
    if e > 127:
        return sign | 0x7F800000
    if m < 1 << 23:  # denormal (or zero)
        return sign | m
    return sign | ((e + 127) << 23) | (m - (1 << 23))


def ordinal(bits, width):
    """Position of a bit pattern on the number line, so that neighbours differ by 1."""
    top = 1 << (width - 1)
    return -(bits - top) if bits & top else bits


def generate(rng):
    digits = rng.randint(1, 15)
    mantissa = str(rng.randint(1, 9)) + ''.join(str(rng.randint(0, 9)) for _ in range(digits - 1))
    exponent = rng.randint(-300, 300)  # of the leading digit
    sign = '-' if rng.random() < 0.25 else ''
    if -8 <= exponent <= 20 and rng.random() < 0.5:
        point = exponent + 1
        if point <= 0:
            text = '0.' + '0' * -point + mantissa
        elif point >= digits:
            text = mantissa + '0' * (point - digits)
        else:
            text = mantissa[:point] + '.' + mantissa[point:]
    else:
        text = mantissa[0] + ('.' + mantissa[1:] if digits > 1 else '')
        text += rng.choice('eE') + str(exponent)
    return sign + text


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--build', default=os.path.join(HERE, '..', 'build'))
    ap.add_argument('--count', type=int, default=200000)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()

    out_dir = os.path.join(args.build, 'tools')
    os.makedirs(out_dir, exist_ok=True)
    helper = os.path.join(out_dir, 'float_report')
    subprocess.run([os.path.join(args.build, 'bin', 'velt-cc'), '-O2', '-fno-builtin',
                    os.path.join(HERE, 'float_report.c'), '-o', helper], check=True)

    rng = random.Random(args.seed)
    inputs = [generate(rng) for _ in range(args.count)]
    results = []
    for i in range(0, len(inputs), 4000):
        batch = inputs[i:i + 4000]
        p = subprocess.run([helper] + batch, capture_output=True, text=True, check=True)
        lines = p.stdout.split('\n')[:-1]
        if len(lines) != len(batch):
            sys.exit(f'helper gave {len(lines)} lines for {len(batch)} inputs')
        results += lines

    # The last row takes only the inputs whose nearest float is finite and not zero: most of
    # the exponents lie beyond the range of a float.
    readers = [('strtod', 64), ('sscanf %lf', 64), ('sscanf %f', 32)]
    rows = [name for name, _ in readers] + ['%f in range']
    ulps = {name: collections.Counter() for name in rows}
    examples = {name: [] for name in rows}
    for text, line in zip(inputs, results):
        want64 = struct.unpack('>Q', struct.pack('>d', float(text)))[0]
        want32 = nearest_float(fractions.Fraction(text))
        in_range = want32 & 0x7FFFFFFF not in (0, 0x7F800000)
        for (name, width), got in zip(readers, line.split()):
            want = want64 if width == 64 else want32
            d = abs(ordinal(int(got, 16), width) - ordinal(want, width))
            for row in [name] + (['%f in range'] if width == 32 and in_range else []):
                ulps[row][d] += 1
                if d and len(examples[row]) < 3:
                    examples[row].append((d, text))

    print(f'{args.count} inputs, seed {args.seed}: 1 to 15 significant digits, '
          'decimal exponents -300 to 300')
    print(f'{"reader":<12} {"inputs":>8} {"differ":>8} {"share":>8}  ulps: count')
    for name in rows:
        c = ulps[name]
        total = sum(c.values())
        differ = total - c[0]
        spread = ', '.join(f'{k}: {c[k]}' for k in sorted(c) if k)
        share = differ / total if total else 0
        print(f'{name:<12} {total:>8} {differ:>8} {share:>8.4%}  {spread or "-"}')
    for name in rows[:3]:
        for d, text in examples[name]:
            print(f'  {name}: {text} is {d} ulp{"s" if d > 1 else ""} off')


if __name__ == '__main__':
    main()
