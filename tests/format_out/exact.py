"""The digits of floating texts against the exact decimal values of the doubles.

A table of hard cases (the integers around 2^53 and 2^64 and beyond, exact binary fractions,
halves at every precision, powers of ten, the ends of the range, values whose rounding carries)
goes through %f, %e and %g at a grid of precisions; then random doubles from the whole range
with random precisions from 0 to 20. Every text must be the exact decimal value rounded at the
last place printed, halves away from zero, laid out as velt lays it out.

    exact.py BUILD/tests [--count N] [--seed S]

--count sets the number of random texts (50000 by default; 1000000 or more on demand)."""
import argparse
import os
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

GRID = list(range(21)) + [25, 30, 40, 60, 120, 400, 1100]


def rounded(a, places):
    """a (a Decimal, not negative) rounded to an integer number of units of 10^-places."""
    return int(a.scaleb(places).to_integral_value(rounding=ROUND_HALF_UP))


def fixed(a, p):
    if a == 0:
        return '0.' + '0' * p if p else '0'
    r = rounded(a, p)
    if a < 1 and r < 10 ** p:
        return '0.' + (str(r).zfill(p) if p else '')  # "0." alone at precision 0
    whole, frac = divmod(r, 10 ** p)
    return str(whole) + ('.' + str(frac).zfill(p) if p else '')


def exponent(a, p):
    if a == 0:
        e, digits = 0, '0' * (p + 1)
    else:
        e = a.adjusted()
        r = rounded(a, p - e)
        if r >= 10 ** (p + 1):
            e, r = e + 1, r // 10
        digits = str(r)
    return f"{digits[0]}.{digits[1:]}E{'-' if e < 0 else '+'}{abs(e):02d}"


def expected(letter, p, x):
    """velt's text of the double x: the precision counts the digits after the point in every
    notation, "E" introduces the exponent, and g chooses by the exponent before rounding and
    removes the zeros of fixed notation."""
    with localcontext() as ctx:
        ctx.prec = 5000
        ctx.Emax, ctx.Emin = 10 ** 6, -10 ** 6
        a = abs(Decimal(x))
        if letter == 'f':
            text = fixed(a, p)
        elif letter == 'e':
            text = exponent(a, p)
        else:
            e = a.adjusted() if a else 0
            if e < -4 or (e >= 0 and p <= e):
                text = exponent(a, p)
            else:
                text = fixed(a, p)
                if '.' in text:
                    text = text.rstrip('0').rstrip('.')
    return ('-' if x < 0 else '') + text


def first17(text):
    """The text up to its 17th significant digit, all of it when it has fewer."""
    seen = 0
    for i, ch in enumerate(text):
        if ch == 'E':
            return text[:i]
        if ch.isdigit() and (seen or ch != '0'):
            seen += 1
            if seen == 17:
                return text[:i + 1]
    return text


def bits(x):
    return struct.pack('<d', x)[::-1].hex()


def double(h):
    return struct.unpack('<d', bytes.fromhex(h)[::-1])[0]


def hard_cases():
    v = [
        # the cases that went wrong with decimal scaling
        12345678901234.0, 50880.0, 1638956996.0, 111.689453125, 913577117.7331372,
        1.375, 0.125, 2.5, 1.03125, 0.5, 99.5, 9.5, 0.96, 0.3,
    ]
    # integers up to 2^64 and beyond
    for k in (24, 31, 32, 52, 53, 54, 63, 64, 65, 96, 100, 128, 200, 500, 1000, 1023):
        v += [2.0 ** k, 2.0 ** k - 2.0 ** max(0, k - 53), 2.0 ** k + 2.0 ** max(0, k - 52)]
    v += [9007199254740993.0, 18446744073709551615.0, 12345678901234567890.0,
          98765432109876543210.0, 3.0 ** 40, 7.0 ** 30]
    # exact binary fractions and exact halves at each precision
    for j in range(1, 30):
        v += [2.0 ** -j, 3 * 2.0 ** -j, 1 + 2.0 ** -j, 1000 + 5 * 2.0 ** -j]
    v += [0.375, 0.625, 0.875, 2.675, 1.005, 1.015, 1.025, 2.5e-5, 1.5e-7, 12.5, 125.0, 1250.0]
    # powers of ten and their neighbours
    for k in list(range(-25, 26)) + [-100, -300, -307, -308, -320, 100, 200, 300, 308]:
        t = float(f'1e{k}')
        v += [t, t * (1 + 2.0 ** -52), t * (1 - 2.0 ** -53)]
    # the ends of the range; (2^53 - 1) * 2^-1074 has the most significant digits, 767
    v += [1.7976931348623157e308, 2.2250738585072014e-308, 2.2250738585072009e-308,
          4.4501477170144023e-308, 4.9406564584124654e-324, 9.8813129168249309e-324, 1e-310]
    # values whose rounding carries through nines, at the 17th digit and elsewhere
    v += [9.999999999999998, 0.9999999999999999, 99999999999999.99, 999999.5, 9.9999999,
          0.999999999999999888977697537484, 9.5367431640625e-07, 0.0009765625, 1 / 3, 2 / 3,
          0.1, 0.2, 0.7, 1e23, 5e-324 * 3, 123456789012345678.0, 0.000123456789012345678]
    return v + [-x for x in v[:20]] + [0.0, -0.0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('--count', type=int, default=50000)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()
    prog = program(args.build, 'format_out/exact')
    c = Checks()

    values = hard_cases()
    shown = 0
    p = run([prog, 'grid'] + [bits(x) for x in values])
    c.eq('grid: exit status', p.returncode, 0)
    lines = p.stdout.decode().split('\n')
    i = 0
    wrong = 0
    for x in values:
        for letter in 'feg':
            for prec in GRID:
                got = lines[i] if i < len(lines) else None
                i += 1
                want = expected(letter, prec, x)
                if got != want:
                    wrong += 1
                    if shown < 20:
                        shown += 1
                        print(f'FAIL %.{prec}{letter} of {x!r}: got {got!r}, expected {want!r}',
                              file=sys.stderr)
    c.eq(f'table: texts that differ from the exact value, of {i}', wrong, 0)

    # random doubles, in batches so that the output stays small
    differ = differ17 = total = 0
    left = args.count
    batch = 0
    while left > 0:
        n = min(left, 200000)
        p = run([prog, 'random', str(args.seed * 1000 + batch), str(n)], timeout=600)
        c.eq(f'random batch {batch}: exit status', p.returncode, 0)
        for line in p.stdout.decode().splitlines():
            h, letter, prec, got = line.split(' ')
            total += 1
            x = double(h)
            want = expected(letter, int(prec), x)
            if got != want:
                differ += 1
                if first17(got) != first17(want):
                    differ17 += 1
                if shown < 40:
                    shown += 1
                    print(f'FAIL %.{prec}{letter} of {x!r} ({h}): got {got!r}, expected {want!r}',
                          file=sys.stderr)
        left -= n
        batch += 1
    print(f'{total} random texts: {differ17} differ within the first 17 significant digits, '
          f'{differ} differ at all')
    c.eq('random texts produced', total, args.count)
    c.eq('random texts that differ within the first 17 significant digits', differ17, 0)
    c.eq('random texts that differ from the exact value', differ, 0)
    c.done()


main()
