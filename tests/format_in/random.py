"""strtod, strtol, strtoul, atoi, atol, atof and the scanf family against a model of their rules,
written from the rules and not from the library, on generated texts and formats.

The floating readers are modelled step by step in the x87's extended format: every addition,
multiplication and division of the method is rounded to 64 significant bits, to nearest, and
the result once more to double or float, which is exact for every text (no underflow of the
extended format occurs: exponents stay within a few thousand).

sscanf (every format with 12 pointers to areas that start filled with 0xa5) and fscanf on a
file with the same bytes must store the model's bytes, return its count and leave the stream
at the model's next character; every text ends right before a page that may not be touched.

    random.py BUILD/tests [--count N] [--seed S]

--count sets the number of texts and of formats (10000 each by default)."""
import argparse
import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

SPACE = b' \t\n\v\f\r'
DIGITS = b'0123456789'
LETTERS = bytes(range(65, 91)) + bytes(range(97, 123))
XDIGITS = b'0123456789abcdefABCDEF'
EOF = -1


def u32(v):
    return v & 0xffffffff


def s32(v):
    v &= 0xffffffff
    return v - (1 << 32) if v >= 1 << 31 else v


# --- binary floating point, exactly ----------------------------------------------------------

def round_bits(neg, m, e, p, min_ulp, max_exp):
    """The value (-1)^neg * m * 2^e rounded to p significant bits, to nearest with ties to even,
    with no ulp below 2^min_ulp (subnormals); infinity from 2^max_exp on. Returns
    (neg, m, e) with m < 2^p, or (neg, None, None) for infinity."""
    if m == 0:
        return neg, 0, 0
    shift = m.bit_length() - p
    if min_ulp is not None and e + shift < min_ulp:
        shift = min_ulp - e
    if shift > 0:
        q, r = divmod(m, 1 << shift)
        half = 1 << (shift - 1)
        if r > half or (r == half and q & 1):
            q += 1
        m, e = q, e + shift
        if m.bit_length() > p:
            m, e = m >> 1, e + 1
    if m and m.bit_length() + e > max_exp:
        return neg, None, None
    return neg, m, e


class X:
    """A value of the x87 extended format: 64 significant bits, an exponent range that the
    tests never leave except towards infinity."""
    __slots__ = ('neg', 'm', 'e')

    def __init__(self, neg=False, m=0, e=0):
        self.neg, self.m, self.e = round_bits(neg, m, e, 64, None, 16384)

    @staticmethod
    def of(n):
        return X(n < 0, abs(n), 0)

    def inf(self):
        return self.m is None

    def zero(self):
        return self.m == 0

    def __neg__(self):
        r = X()
        r.neg, r.m, r.e = not self.neg, self.m, self.e
        return r

    def __mul__(self, o):
        neg = self.neg != o.neg
        if self.inf() or o.inf():
            r = X(neg)
            if not (self.zero() or o.zero()):
                r.m = r.e = None
            return r
        return X(neg, self.m * o.m, self.e + o.e)

    def __truediv__(self, o):
        neg = self.neg != o.neg
        if o.inf():
            return X(neg)
        if self.inf():
            r = X(neg)
            r.m = r.e = None
            return r
        if self.zero():
            return X(neg)
        k = max(0, 66 + o.m.bit_length() - self.m.bit_length())
        q, rem = divmod(self.m << k, o.m)
        return X(neg, (q << 1) | (rem != 0), self.e - o.e - k - 1)

    def __add__(self, o):
        if self.inf():
            return self
        if o.inf():
            return o
        e = min(self.e, o.e)
        a = (-1 if self.neg else 1) * (self.m << (self.e - e))
        b = (-1 if o.neg else 1) * (o.m << (o.e - e))
        s = a + b
        if s == 0:
            return X(self.neg and o.neg)
        return X(s < 0, abs(s), e)

    def bits(self, p, min_ulp, max_exp, width):
        """The IEEE bits of this value rounded to a format of p significant bits."""
        if self.inf():
            return self.inf_bits(width)
        neg, m, e = round_bits(self.neg, self.m, self.e, p, min_ulp, max_exp)
        if m is None:
            return self.inf_bits(width)
        v = math.ldexp(m, e) if m else 0.0
        v = -v if neg else v
        return struct.pack('<d' if width == 8 else '<f', v)

    def inf_bits(self, width):
        v = -math.inf if self.neg else math.inf
        return struct.pack('<d' if width == 8 else '<f', v)

    def double(self):
        return self.bits(53, -1074, 1024, 8)

    def single(self):
        return self.bits(24, -149, 128, 4)


TEN = X.of(10)
ONE = X.of(1)


# --- the conversions -------------------------------------------------------------------------

def skip_space(s, i):
    while i < len(s) and s[i] in SPACE:
        i += 1
    return i


CHAIN_LIMIT = 4932  # 10^4932 is the largest power of ten below the extended infinity


def chain_power(n):
    p = ONE
    while n > 0 and not p.inf():
        p = p * TEN
        n -= 1
    return p


def long_decimal(mantissa, exponent):
    """A number whose chains would not stay finite: its first 18 significant digits, then 1
    when a later digit is not 0, times the power of ten of the other digits and the exponent."""
    whole, _, frac = mantissa.partition(b'.')
    sig = (whole + frac).lstrip(b'0')
    exponent -= len(frac)
    kept, rest = sig[:18], sig[18:]
    exponent += len(rest)
    if not kept:
        return X.of(0)
    v = X.of(int(kept))
    if rest.strip(b'0'):
        v = v * TEN + ONE
        exponent -= 1
    p = chain_power(abs(exponent))
    return v / p if exponent < 0 else v * p


def strtod(s):
    """(the extended value, end offset) by the method: integer part, fraction over its scale,
    and the power of ten built by multiplying by 10 once per unit of the exponent; a text
    without a digit is no number and ends at its start, and an exponent letter and its sign
    belong to the number only when a digit follows."""
    i = skip_space(s, 0)
    sign = 1
    if i < len(s) and s[i] in b'+-':
        sign = -1 if s[i] == 45 else 1
        i += 1
    first = i
    v = X.of(0)
    whole = places = 0
    while i < len(s) and s[i] in DIGITS:
        v = v * TEN + X.of(s[i] - 48)
        i += 1
        whole += 1
    value = -v if sign < 0 else v
    if i < len(s) and s[i] == 46 and (whole or (i + 1 < len(s) and s[i + 1] in DIGITS)):
        i += 1
        f, sc = X.of(0), ONE
        while i < len(s) and s[i] in DIGITS:
            f = f * TEN + X.of(s[i] - 48)
            sc = sc * TEN
            places += 1
            i += 1
        q = f / sc
        value = value + (-q if sign < 0 else q)
    if whole + places == 0:
        return X.of(0), 0
    last = i
    n = 0
    down = False
    if i < len(s) and s[i] in b'eE':
        j = i + 1
        if j < len(s) and s[j] in b'+-':
            down = s[j] == 45
            j += 1
        if j < len(s) and s[j] in DIGITS:
            while j < len(s) and s[j] in DIGITS:
                n = n * 10 + s[j] - 48
                j += 1
            i = j
    if places > CHAIN_LIMIT or n > CHAIN_LIMIT or v.inf():
        value = long_decimal(s[first:last], -n if down else n)
        return (-value if sign < 0 else value), i
    if n and not value.zero():
        p = chain_power(n)
        value = value / p if down else value * p
    return value, i


SKIP = 'skip'


def int_step(c, base, auto, any_letter):
    """One character of an integer: (its value, SKIP for an x that is taken, or None for the
    end of the number; the base; the automatic flag). A base of 0 is settled by the first digit,
    0 making it 8 and still automatic, so that an x can make it 16; digits are never compared
    with the base, and letters count from 10 for A in bases above 10 (only hexadecimal ones
    unless any_letter)."""
    if c in DIGITS:
        if base == 0:
            base, auto = (8, True) if c == 48 else (10, False)
        return c - 48, base, auto
    if c in b'xX':
        if base == 0 or (base == 8 and auto):
            return SKIP, 16, False
        return (SKIP if base == 16 else None), base, auto
    if c in LETTERS and base > 10 and (any_letter or c in XDIGITS):
        return (c & ~0x20) - 55, base, auto
    return None, base, auto


def strtoul(s, base):
    """(value, end offset): any letter counts in bases above 10, and no sign is taken; without
    a digit (an x alone is none) the end is the start."""
    i = skip_space(s, 0)
    base = u32(base)
    auto = False
    acc = 0
    digit = False
    while i < len(s):
        v, base, auto = int_step(s[i], base, auto, True)
        if v is None:
            break
        if v is not SKIP:
            acc = u32(acc * base + v)
            digit = True
        i += 1
    return acc, (i if digit else 0)


def digit_value(s, i):
    if i >= len(s):
        return 99
    c = s[i]
    if c in DIGITS:
        return c - 48
    if c in LETTERS:
        return (c & ~0x20) - 55
    return 99


def strtoll(s, base, signed):
    """ISO C's strtoll (signed) or strtoull: (value modulo 2^64, end offset, ERANGE or 0)."""
    i = skip_space(s, 0)
    neg = i < len(s) and s[i] == 45
    if i < len(s) and s[i] in b'+-':
        i += 1
    if base in (0, 16) and s[i:i + 1] == b'0' and s[i + 1:i + 2] in (b'x', b'X') and \
            digit_value(s, i + 2) < 16:
        i += 2
        base = 16
    elif base == 0:
        base = 8 if s[i:i + 1] == b'0' else 10
    if not 2 <= base <= 36 or digit_value(s, i) >= base:
        return 0, 0, 0
    v = 0
    while digit_value(s, i) < base:
        v = v * base + digit_value(s, i)
        i += 1
    if neg:
        v = -v
    err = 0
    lo, hi = (-(1 << 63), (1 << 63) - 1) if signed else (-(1 << 64) + 1, (1 << 64) - 1)
    if v < lo or v > hi:
        v, err = (lo if v < 0 and signed else hi), 34
    return v % (1 << 64), i, err


def strtol(s, base):
    i = skip_space(s, 0)
    neg = i < len(s) and s[i] == 45
    if i < len(s) and s[i] in b'+-':
        i += 1
    v, end = strtoul(s[i:], base)
    return s32(-v if neg else v), (i + end if end else 0)


# --- the scanner -----------------------------------------------------------------------------

class Source:
    def __init__(self, data):
        self.data = data
        self.i = 0

    @property
    def look(self):
        return self.data[self.i] if self.i < len(self.data) else EOF

    def next(self):
        self.i += 1

    def skip_space(self):
        while self.look != EOF and self.look in SPACE:
            self.i += 1


def read_integer(src, base, bits):
    src.skip_space()
    neg = src.look == 45
    if src.look in (43, 45):
        src.next()
    auto = False
    acc = 0
    taken = False
    while src.look != EOF:
        v, base, auto = int_step(src.look, base, auto, False)
        if v is None:
            break
        if v is not SKIP:
            acc = (acc * base + v) % (1 << bits)
        taken = True
        src.next()
    return taken, acc, neg


def read_float(src):
    src.skip_space()
    neg = src.look == 45
    if src.look in (43, 45):
        src.next()
    value = X.of(0)
    point = letter = exp_sign = exp_neg = False
    deferred = mantissa = fraction = exponent = exp_digits = used = 0
    while src.look not in (EOF, 0):
        c = src.look
        if c in DIGITS:
            d = c - 48
            if letter:
                exponent = exponent * 10 + d
                exp_digits += 1
            else:
                mantissa += 1
                if point:
                    fraction += 1
                if (d == 0 and not value.zero()) or used + deferred >= CHAIN_LIMIT:
                    # later digits count only for the scale: the value stays finite
                    deferred += 1
                elif d:
                    used += deferred + 1
                    for _ in range(deferred):
                        value = value * TEN
                    deferred = 0
                    value = value * TEN + X.of(d)
        elif c == 46 and not point and not letter:
            point = True
        elif c in b'eE' and not letter:
            letter = True
        elif c in b'+-' and letter and not exp_digits and not exp_sign:
            exp_sign = True
            exp_neg = c == 45
        else:
            break
        src.next()
    if not mantissa or (letter and not exp_digits):
        return None
    scale = (-exponent if exp_neg else exponent) + deferred - fraction
    if scale and not value.zero():
        m = abs(scale)
        factor = TEN
        while True:
            if m & 1:
                value = value / factor if scale < 0 else value * factor
            m >>= 1
            if not m:
                break
            factor = factor * factor
    return -value if neg else value


def scan(fmt, data):
    """(count, {area: bytes stored}, index of the next character) of the scanner on data."""
    src = Source(data)
    areas = {}
    arg = 0
    count = 0
    f = 0
    n = len(fmt)

    def take():
        nonlocal arg
        arg += 1
        return arg - 1

    def store(a, b):
        if a is not None:
            areas[a] = b

    while f < n:
        c = fmt[f]
        f += 1
        if c in SPACE:
            src.skip_space()
            continue
        if c != 37:
            if src.look != c:
                break
            src.next()
            continue
        suppress = f < n and fmt[f] == 42
        if suppress:
            f += 1
        longs = shorts = 0
        wide = word = False
        width = None
        while f < n and (fmt[f] in b'lhjzt' or fmt[f] in DIGITS):
            if fmt[f] == 108:
                longs += 1
            elif fmt[f] == 104:
                shorts += 1
            elif fmt[f] == 106:
                wide = True
            elif fmt[f] in b'zt':
                word = True
            else:
                width = u32((width or 0) * 10 + fmt[f] - 48)
            f += 1
        # the widest modifier wins: ll and j 8 bytes, l, z and t 4, h 2, hh 1
        if wide or longs > 1:
            size = 8
        elif longs or word or not shorts:
            size = 4
        else:
            size = 1 if shorts > 1 else 2
        pack = {1: '<B', 2: '<H', 4: '<I', 8: '<Q'}
        if f >= n:
            break
        conv = chr(fmt[f])
        f += 1
        if width == 0xffffffff:
            width = None
        if conv in 'diuoxXp':
            a = None if suppress else take()
            base = {'o': 8, 'x': 16, 'X': 16, 'p': 16, 'i': 0}.get(conv, 10)
            if conv == 'p':
                size = 4
            taken, v, neg = read_integer(src, base, 8 * size if size == 8 else 32)
            if not taken:
                break
            if conv in 'di' and neg:
                v = -v
            store(a, struct.pack(pack[size], v % (1 << 8 * size)))
            count += 1
        elif conv in 'efgEG':
            a = None if suppress else take()
            v = read_float(src)
            if v is None:
                break
            store(a, v.double() if longs else v.single())
            count += 1
        elif conv == 's':
            a = None if suppress else take()
            src.skip_space()
            if src.look == EOF:
                store(a, b'\0')
                break
            got = bytearray()
            while (width is None or len(got) < width) and src.look != EOF and \
                    src.look not in SPACE:
                got.append(src.look)
                src.next()
            store(a, bytes(got) + b'\0')
            count += 1
        elif conv == 'c':
            a = None if suppress else take()
            if src.look == EOF:
                continue
            store(a, bytes([src.look]))
            count += 1
            src.next()
        elif conv == '[':
            negated = f < n and fmt[f] == 94
            if negated:
                f += 1
            start = f
            if f >= n:
                break
            if fmt[f] == 93:
                f += 1
            close = fmt.find(b']', f)
            if close < 0:
                break
            members = set(fmt[start:close])
            f = close + 1
            a = None if suppress else take()
            got = bytearray()
            while (width is None or len(got) < width) and src.look != EOF and \
                    ((src.look in members) != negated):
                got.append(src.look)
                src.next()
            if not got:
                break
            store(a, bytes(got) + b'\0')
            count += 1
        elif conv == 'n':
            a = take()
            store(a, struct.pack(pack[size], src.i % (1 << 8 * size)))
        elif conv == '%':
            if src.look != 37:
                break
            src.next()
        # any other letter is passed over
    return count, areas, src.i


def shown(areas):
    """The areas as the helper shows them: each from its start up to its last byte that is not
    0xa5, over an area that starts filled with 0xa5."""
    out = {}
    for a, b in areas.items():
        area = bytearray(b'\xa5' * 256)
        area[:len(b)] = b
        k = 256
        while k and area[k - 1] == 0xa5:
            k -= 1
        if k:
            out[a] = bytes(area[:k]).hex()
    return out


# --- generated texts and formats -------------------------------------------------------------

def digits(rng, n):
    return bytes(rng.choice(DIGITS) for _ in range(n))


def number_text(rng):
    """A decimal text with the pieces that the readers must tell apart."""
    t = bytes(rng.choice(SPACE) for _ in range(rng.choice([0, 0, 1, 3])))
    t += rng.choice([b'', b'', b'-', b'+', b'--', b'+-'])
    k = rng.random()
    if k < 0.1:
        t += b'0' * rng.randrange(1, 5)
    t += digits(rng, rng.choice([0, 1, 1, 2, 3, 5, 9, 10, 15, 17, 19, 20, 25, 40]))
    if rng.random() < 0.5:
        t += b'.' + digits(rng, rng.choice([0, 1, 2, 3, 6, 12, 18, 19, 20, 27, 30]))
    if rng.random() < 0.1:
        t += b'0' * rng.randrange(1, 8)
    if rng.random() < 0.5:
        t += rng.choice([b'e', b'E']) + rng.choice([b'', b'', b'-', b'+'])
        t += str(rng.choice([0, 1, 2, 5, 9, 10, 22, 27, 30, 50, 99, 200, 300, 308, 309, 320, 330,
                             400, rng.randrange(0, 1000), 4000, 5000])).encode()[
            :rng.choice([0, 1, 2, 3, 4, 4, 4])]
    t += rng.choice([b'', b'', b'x', b'e', b'.', b'5', b' 1', b'E+', b'\xff', b',7'])
    return t


def integer_text(rng):
    t = bytes(rng.choice(SPACE) for _ in range(rng.choice([0, 0, 1, 2])))
    t += rng.choice([b'', b'', b'-', b'+', b'- ', b'+-'])
    t += rng.choice([b'', b'', b'0', b'0x', b'0X', b'x', b'00x', b'08x'])
    alphabet = b'0123456789abcdefxyzABCDEFXYZ' if rng.random() < 0.5 else b'0123456789'
    t += bytes(rng.choice(alphabet) for _ in range(rng.choice([0, 1, 2, 5, 8, 10, 11, 12, 20])))
    t += rng.choice([b'', b'', b' ', b'.', b'-', b'\x80', b'g'])
    return t


def convert_case(rng):
    k = rng.random()
    if k < 0.45:
        return ('d', number_text(rng))
    if k < 0.5:
        return ('f', number_text(rng))
    base = rng.choice([0, 0, 10, 10, 16, 8, 2, 36, rng.randrange(2, 37), 1, 37])
    if k < 0.7:
        return ('l', base, integer_text(rng))
    if k < 0.8:
        return ('u', base, integer_text(rng))
    if k < 0.9:
        return (rng.choice('qQ'), base, integer_text(rng) + digits(rng, rng.choice([0, 9, 12])))
    if k < 0.95:
        return ('s', number_text(rng))
    return (rng.choice('iL'), integer_text(rng))


def convert_model(case):
    kind = case[0]
    if kind in 'dfs':
        v, end = strtod(case[1])
        bits = v.single() if kind == 's' else v.double()
        return bits.hex(), end if kind != 'f' else -1
    if kind in 'qQ':
        v, end, err = strtoll(case[2], case[1], kind == 'q')
        return f'{struct.pack("<Q", v).hex()}:{err}', end
    if kind == 'l':
        v, end = strtol(case[2], case[1])
        return v, end
    if kind == 'u':
        v, end = strtoul(case[2], case[1])
        return s32(v), end
    v, _ = strtol(case[1], 10)
    return v, -1


SETS = [b'[abc]', b'[^,]', b'[]a]', b'[a-c]', b'[^ ]', b'[0-9]', b'[^]x]', b'[abc', b'[', b'[^',
        b'[]', b'[x]]']


def directive(rng):
    d = b'%'
    if rng.random() < 0.2:
        d += b'*'
    for _ in range(rng.choice([0, 0, 0, 1, 2])):
        d += rng.choice([b'l', b'h', b'll', b'hh', b'j', b'z', b't', b'l', b'h',
                         str(rng.randrange(0, 12)).encode(),
                         rng.choice([b'0', b'4294967296', b'4294967297'])])
    d += rng.choice([b'd', b'i', b'u', b'o', b'x', b'X', b'p', b'f', b'e', b'g', b'E', b'G', b's',
                     b's', b'c', b'n', b'%', b'y', b'L', b'F']) if rng.random() < 0.85 else \
        rng.choice(SETS)
    return d


def scan_case(rng):
    fmt = b''
    data = b''
    for _ in range(rng.randrange(1, 6)):
        k = rng.random()
        if k < 0.15:
            fmt += rng.choice([b' ', b'\t', b'\n'])
        elif k < 0.25:
            fmt += rng.choice([b',', b':', b'x', b'\xe9'])
        else:
            fmt += directive(rng)
        # input pieces that some of the directives can take
        k = rng.random()
        if k < 0.35:
            data += number_text(rng)
        elif k < 0.55:
            data += integer_text(rng)
        elif k < 0.75:
            data += bytes(rng.choice(b'abcxyz, :\n\t%]^-\xe9') for _ in range(rng.randrange(0, 8)))
        elif k < 0.85:
            data += rng.choice([b',', b':', b'%', b' '])
    if rng.random() < 0.05:
        fmt += rng.choice([b'%', b'%*', b'%l', b'%5', b'%h3'])
    data = data.replace(b'\0', b'').replace(b'\xa5', b'')[:200]
    return fmt, data


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('--count', type=int, default=10000)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()
    prog = program(args.build, 'format_in/random')
    c = Checks()
    rng = random.Random(args.seed)

    # Fixed texts first: the ends of the ranges and the readers' special cases.
    fixed = [('d', t) for t in [b'', b'.', b'-.', b'e5', b'.e5', b'1e', b'1e+', b'2.5E', b'  -12.5e2x',
                                b'1e308', b'1e309', b'2e-308', b'4e-320', b'1e-400', b'0e5000',
                                b'-0', b'9' * 30, b'1' + b'0' * 400, b'0.' + b'0' * 400 + b'1',
                                b'1e5000', b'1e-5000', b'1e4294967296', b'123456789012345678901',
                                b'1' * 5000, b'0.' + b'1' * 5000, b'1e' + b'9' * 100,
                                b'1e-' + b'9' * 100, b'9' * 100 + b'e-' + b'9' * 30,
                                b'-' + b'9' * 400 + b'.' + b'9' * 400 + b'e-400',
                                b'1' + b'0' * 5000 + b'e-4990', b'0.' + b'0' * 4999 + b'1e5000',
                                b'-1.5' + b'7' * 6000 + b'e-5500', b'  ', b'-', b'+.', b'1.5e+',
                                b'7E-x']]
    fixed += [('l', 10, b'9' * 1000), ('u', 16, b'f' * 1000), ('l', 0, b'0x' + b'7' * 500),
              ('i', b'-' + b'1' * 1000)]
    fixed += [('u', b, t) for b in (0, 8, 10, 16, 36) for t in [
        b'4294967295', b'4294967296', b'-1', b'0x', b'0x1A', b'x1f', b'1x2', b'08', b'019',
        b'zz', b' \t+5']]
    fixed += [(k, b, t) for k in 'qQ' for b in (0, 8, 10, 16, 36) for t in [
        b'9223372036854775807', b'9223372036854775808', b'-9223372036854775808',
        b'-9223372036854775809', b'18446744073709551615', b'18446744073709551616', b'-1', b'0x',
        b'0xg', b' -0x1f', b'- 5', b'1x2', b'z' * 14, b'7' * 1000]]
    fixed += [('s', t) for t in [b'0.1', b'3.4028235e38', b'3.5e38', b'1.4e-45', b'1e-46', b'-',
                                 b'1.000000059604644776390625', b'1' * 5000]]
    fixed += [('l', b, t) for b in (0, 10, 16) for t in [b'-2147483648', b'2147483648',
                                                         b'- 5', b'-0x10', b'+-3']]

    wrong = total = 0
    shown_fail = 0
    left = args.count
    batch = 0
    while left > 0:
        n = min(left, 20000)
        cases = (fixed if batch == 0 else []) + [convert_case(rng) for _ in range(n)]
        with open('cases', 'w') as f:
            for case in cases:
                if case[0] in 'luqQ':
                    f.write(f'{case[0]} {case[1]} {case[2].hex()}\n')
                else:
                    f.write(f'{case[0]} {case[1].hex()}\n')
        p = run([prog, 'convert', 'cases', 'results'], timeout=600)
        c.eq(f'convert batch {batch}: exit status {p.stderr[-200:]!r}', p.returncode, 0)
        with open('results') as f:
            results = f.read().splitlines()
        c.eq(f'convert batch {batch}: a result for every text', len(results), len(cases))
        for case, line in zip(cases, results):
            total += 1
            v, end = convert_model(case)
            got = line.split()
            want = [v if isinstance(v, str) else str(v), str(end)]
            if got != want:
                wrong += 1
                if shown_fail < 20:
                    shown_fail += 1
                    print(f'FAIL {case}: got {got}, expected {want}', file=sys.stderr)
        left -= n
        batch += 1
    print(f'{total} conversions: {wrong} differ from the model')
    c.eq('conversions that differ from the model', wrong, 0)

    wrong = total = 0
    left = args.count
    batch = 0
    while left > 0:
        n = min(left, 5000)
        cases = [scan_case(rng) for _ in range(n)]
        if batch == 0:
            # very long numbers, and widths at the ends of their range
            cases += [(b'%d', b'9' * 1000), (b'%lf', b'1' * 1000 + b'e-990'),
                      (b'%f', b'0.' + b'0' * 1000 + b'1e1000'), (b'%x', b'f' * 1000),
                      (b'%i', b'0x' + b'f' * 500), (b'%4294967295s', b'abc'),
                      (b'%10s%n', b'x' * 1000), (b'%lf', b'1e' + b'9' * 100),
                      (b'%lf', b'-.' + b'0' * 3000 + b'5e3000'), (b'%lf', b'1e4294967297'),
                      (b'%lf', b'1e2147483648'), (b'%lf', b'1e-4294967295'),
                      (b'%lf', b'0.' + b'3' * 5000), (b'%lf', b'1' + b'0' * 5000 + b'e-4990'),
                      (b'%f', b'2' * 6000 + b'e-5990'), (b'%lld%n', b'-9223372036854775808'),
                      (b'%llu%hhn', b'18446744073709551617' + b'7' * 300),
                      (b'%jx %hhd %zi %td', b'fedcba9876543210f 300 -0x7 -1'),
                      (b'%lli', b'0x' + b'f' * 17)]
        with open('cases', 'w') as f:
            f.write(''.join(f'{fmt.hex()} {data.hex()}\n' for fmt, data in cases))
        p = run([prog, 'scan', 'cases', 'results'], timeout=600)
        c.eq(f'scan batch {batch}: exit status {p.stderr[-200:]!r}', p.returncode, 0)
        with open('results') as f:
            results = f.read().splitlines()
        c.eq(f'scan batch {batch}: a result for every format', len(results), len(cases))
        for (fmt, data), line in zip(cases, results):
            total += 1
            count, areas, nxt = scan(fmt, data)
            want_areas = ' '.join(f'{a} {h}' for a, h in sorted(shown(areas).items()))
            one = f'{count} {want_areas} |'.replace('  ', ' ')
            want = f'{one} {one} {data[nxt] if nxt < len(data) else EOF}'
            got = ' '.join(line.split())
            if got != want:
                wrong += 1
                if shown_fail < 40:
                    shown_fail += 1
                    print(f'FAIL format {fmt!r} input {data!r}:\n  got      {got}\n  expected '
                          f'{want}', file=sys.stderr)
        left -= n
        batch += 1
    print(f'{total} scans: {wrong} differ from the model')
    c.eq('scans that differ from the model', wrong, 0)
    c.done()


main()
