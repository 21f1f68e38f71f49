"""The printf family against a model of velt's own rules for the integer, character and string
directives, written from those rules and not from the library: random formats with every
combination of flags (repeated, in any order, "*" among them), widths and precisions (given,
from "*" and negative, or wrapping past 2^32), length modifiers (hh, h, l, ll, j, z, t, L, and
letters repeated once too often), conversion letters (unknown ones too), literal text and formats
that end inside a directive, with random arguments.

Each case goes through sprintf (into buffers bounded by pages that may not be touched),
fprintf to a stream with a small caller's buffer and printf to stdout, and snprintf with sizes
around the text's length; all must give the model's text and count (snprintf the text cut and
ended by a null, and the whole count), and %n the model's count. Every case runs twice: through
the standard family, and through the small one (the helper linked with -msmall-printf), whose
engine is another and must write the same text for every directive but the floating ones.

    random.py BUILD/tests [--count N] [--seed S]

--count sets the number of random formats (20000 by default; a million or more on demand)."""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, program, run  # noqa: E402

SENTINEL = 0x5a5a5a5a
# A field is at most this wide in the random cases, so that every text fits the helper's buffers.
MAX_FILL = 100000


class TooWide(Exception):
    pass


class Floating(Exception):
    """A floating conversion (a hexadecimal one can come from the text's letters): the floating
    tests check those, and such a case is left out here."""


def int32(v):
    v &= 0xffffffff
    return v - (1 << 32) if v >= 1 << 31 else v


class Args:
    """The arguments in order; uses records which conversion took each and what kind it was."""

    def __init__(self, args):
        self.args = args
        self.i = 0
        self.uses = []

    def take(self, conv):
        a = self.args[self.i] if self.i < len(self.args) else ('i', 0)
        self.uses.append((conv, a[0]))
        self.i += 1
        return a

    def int(self, conv):
        kind, v = self.take(conv)
        return int32(v) if kind == 'i' else 0


def digits(v, base, upper):
    s = ''
    while v:
        s = '0123456789abcdef'[v % base] + s
        v //= base
    return s.upper() if upper else s


def model(fmt, args, uses=None):
    """velt's text of fmt (bytes) with args, and the values %n stores: [(slot, value)]. uses,
    when given, receives (conversion, kind of argument) for every argument taken."""
    a = Args(args)
    if uses is not None:
        a.uses = uses
    out = bytearray()
    stores = []
    i = 0
    n = len(fmt)
    while i < n:
        ch = fmt[i]
        if ch != 0x25:  # '%'
            out.append(ch)
            i += 1
            continue
        i += 1
        if i >= n:
            break
        c = chr(fmt[i])
        if c in 'aAeEfFgG':
            raise Floating()
        if c == 'd':
            out += str(a.int('d')).encode()
            i += 1
            continue
        if c == 's':
            out += string_arg(a)
            i += 1
            continue
        if c == 'c':
            out.append(a.int('c') & 0xff)
            i += 1
            continue
        if c == 'n':
            stores.append(store(a, len(out), ''))
            i += 1
            continue
        if c == '%':
            out.append(0x25)
            i += 1
            continue
        # One directive with flags, width, precision and length.
        left = plus = space = alt = zero = False
        width = 0
        while i < n and chr(fmt[i]) in '-+ #0*':
            f = chr(fmt[i])
            if f == '-':
                left = True
            elif f == '+':
                plus = True
            elif f == ' ':
                space = True
            elif f == '#':
                alt = True
            elif f == '0':
                zero = True
            else:
                w = a.int('*')
                if w < 0:
                    left = True
                width = (-w) & 0xffffffff if w < 0 else w
            i += 1
        if left:
            zero = False
        while i < n and chr(fmt[i]).isdigit():
            width = (width * 10 + fmt[i] - 48) & 0xffffffff
            i += 1
        width = int32(width)
        precision = -1
        if i < n and chr(fmt[i]) == '.':
            i += 1
            if i < n and chr(fmt[i]) == '*':
                precision = a.int('*')
                i += 1
            else:
                p = 0
                while i < n and chr(fmt[i]).isdigit():
                    p = (p * 10 + fmt[i] - 48) & 0xffffffff
                    i += 1
                precision = int32(p)
        size = ''
        if i < n and chr(fmt[i]) in 'hl':
            size = chr(fmt[i])
            i += 1
            if i < n and chr(fmt[i]) == size:
                size += size
                i += 1
        elif i < n and chr(fmt[i]) in 'jztL':
            size = chr(fmt[i])
            i += 1
        wide = size in ('ll', 'j')
        if i >= n:
            break  # the format ends inside the directive
        c = chr(fmt[i])
        i += 1
        if c in 'aAeEfFgG':
            raise Floating()

        def fill(length):
            k = width - length if width > 0 and width > length else 0
            if k > MAX_FILL:
                raise TooWide()
            return k

        if c in 'diouxXp':
            # A 64-bit argument is two words on the stack, the low one first.
            bits = 64 if wide else 32
            v = a.int(c) & 0xffffffff
            if wide:
                v |= (a.int(c) & 0xffffffff) << 32
            if c != 'p' and size in ('h', 'hh'):
                bits = 16 if size == 'h' else 8
                v &= (1 << bits) - 1
            negative = False
            if c in 'di':
                s = v - (1 << bits) if v >> (bits - 1) else v
                negative = s < 0
                v = -s if negative else s
            base = {'o': 8, 'x': 16, 'X': 16, 'p': 16}.get(c, 10)
            ds = digits(v, base, c in 'Xp')
            prec = 8 if c == 'p' else (1 if precision < 0 else precision)
            if prec > MAX_FILL:
                raise TooWide()
            ds = '0' * max(0, prec - len(ds)) + ds
            sign = '-' if negative else '+' if plus else ' ' if space else ''
            prefix = '0x' if alt and c in 'xX' else ''
            k = fill(len(sign) + len(ds))
            if left:
                text = prefix + sign + ds + ' ' * k
            elif zero:
                text = prefix + sign + '0' * k + ds
            else:
                text = ' ' * k + prefix + sign + ds
            out += text.encode()
        elif c == 's':
            s = string_arg(a)
            if precision > 0:
                s = s[:precision]
            elif precision == 0:
                s = b''
            k = fill(len(s))
            out += s + b' ' * k if left else b' ' * k + s
        elif c == 'c':
            out.append(a.int('c') & 0xff)
        elif c == 'n':
            stores.append(store(a, len(out), size))
        elif c == '%':
            out.append(0x25)
        # any other letter: nothing, and no argument
    return bytes(out), stores


def string_arg(a):
    kind, v = a.take('s')
    if kind == 'z':
        return b'(null)'
    return v.split(b'\0')[0] if kind == 's' else b''


def store(a, count, size):
    """(slot, low word, high word) after %n with the length size: each slot is two ints, and the
    store changes exactly the bytes of the object that the length names."""
    kind, slot = a.take('n')
    if size == 'hh':
        return slot, int32((SENTINEL & ~0xff) | (count & 0xff)), int32(SENTINEL)
    if size == 'h':
        return slot, int32((SENTINEL & ~0xffff) | (count & 0xffff)), int32(SENTINEL)
    if size in ('ll', 'j'):
        return slot, int32(count), 0
    return slot, int32(count), int32(SENTINEL)


# --- random cases ----------------------------------------------------------------------------

EDGES = [0, 1, -1, 7, 8, 9, 10, 15, 16, 255, 256, 0x7fff, 0x8000, 0xffff, 0x10000, -0x8000,
         -0x8001, 2 ** 31 - 1, -2 ** 31, 123456789, -987654321]


def rand_int(rng):
    k = rng.random()
    if k < 0.4:
        return rng.choice(EDGES)
    if k < 0.7:
        return rng.randrange(-1000, 1000)
    return int32(rng.getrandbits(32))


def rand_text(rng, n):
    return bytes(rng.choice(b'abcXYZ \n\t-+09#.*%\x80\xff') for _ in range(n)).replace(b'%', b'%%')


def rand_directive(rng, args, nslots):
    """One directive and the arguments it takes (as far as the generator knows them)."""
    d = '%'
    for _ in range(rng.choice([0, 0, 1, 1, 2, 3, 5])):
        f = rng.choice('-+ #0*')
        d += f
        if f == '*':
            args.append(('i', rng.choice([rng.randrange(-30, 30), rng.choice(
                [0, -1, -2 ** 31, 300, -300])])))
    # Digits after a "*" go on from its value (a star of 300 and "12" make 30012), so they stay
    # short there: the field must fit the buffers.
    k = rng.random()
    if k < 0.3:
        d += str(rng.randrange(0, 40 if '*' not in d else 10))
    elif k < 0.33 and '*' not in d:
        d += rng.choice(['4294967296', '4294967306', '00007', '2147483648'])
    k = rng.random()
    if k < 0.3:
        d += '.' + str(rng.randrange(0, 40))
    elif k < 0.4:
        d += '.'
    elif k < 0.5:
        d += '.*'
        args.append(('i', rng.choice([rng.randrange(-10, 40), -1, -2 ** 31, 0])))
    elif k < 0.52:
        d += '.' + rng.choice(['4294967297', '90', '2147483648'])
    size = rng.choice(['', '', '', '', 'h', 'l', 'L', 'hh', 'lh', 'll', 'j', 'z', 't', 'hhh',
                       'lll'])
    d += size
    c = rng.choice('diouxXpdiuxcsss%nyqk' if rng.random() < 0.95 else 'eEfgG')
    if c in 'eEfgG':
        c = 'y'  # floating conversions are checked elsewhere; an unknown letter instead
    d += c
    if c in 'diouxXpc':
        args.append(('i', rand_int(rng)))
        if size in ('ll', 'j') and c != 'c':
            args.append(('i', rand_int(rng)))
    elif c == 's':
        k = rng.random()
        if k < 0.1:
            args.append(('z', 0))
        else:
            args.append(('s', bytes(rng.choice(b'abc xyz\n\x01\xfe') for _ in range(
                rng.choice([0, 1, 2, 5, 30, 100])))))
    elif c == 'n':
        args.append(('n', nslots))
        nslots += 1
    return d.encode(), nslots


def rand_case(rng):
    fmt = b''
    args = []
    nslots = 0
    for _ in range(rng.randrange(1, 5)):
        if rng.random() < 0.5:
            fmt += rand_text(rng, rng.randrange(0, 6))
        d, nslots = rand_directive(rng, args, nslots)
        fmt += d
    k = rng.random()
    if k < 0.05:
        fmt += rng.choice([b'%', b'%-', b'%5', b'%.', b'%*', b'%h', b'%#0', b'%.3l'])
        if fmt.endswith(b'*'):
            args.append(('i', 3))
    # Arguments beyond those the directives take are zeros, given explicitly so that both sides
    # see the same words. The generator's guess of which argument a directive takes can be
    # wrong (a length letter turned into the conversion letter): main() keeps only cases whose
    # pointers go where the model says the library takes pointers.
    while len(args) < 12:
        args.append(('i', 0))
    return fmt, args[:12]


def encode(fmt, args):
    parts = [fmt.hex()]
    for kind, v in args:
        if kind == 'i':
            parts.append(f'i{v}')
        elif kind == 's':
            parts.append('s' + v.hex())
        elif kind == 'z':
            parts.append('z')
        else:
            parts.append('n')
    return ' '.join(parts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('--count', type=int, default=20000)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()
    progs = [program(args.build, 'format_out/random'),
             program(args.build, 'format_out/random_small')]
    c = Checks()
    rng = random.Random(args.seed)
    total = wrong = 0
    shown = 0
    left = args.count
    batch = 0
    while left > 0:
        n = min(left, 20000)
        cases = []
        while len(cases) < n:
            fmt, a = rand_case(rng)
            if pointer_use_ok(fmt, a):
                cases.append((fmt, a))
        with open('cases', 'w') as f:
            f.write(''.join(encode(fmt, a) + '\n' for fmt, a in cases))
        size = rng.choice([0, 10, 11, 16, 37, 100, 1000])
        for prog in progs:
            name = f'batch {batch}, {os.path.basename(prog)}'
            p = run([prog, 'cases', 'results', str(size)], timeout=600)
            c.eq(f'{name}: exit status (stderr {p.stderr[-300:]!r})', p.returncode, 0)
            with open('results') as f:
                results = f.read().splitlines()
            with open('stream.out', 'rb') as f:
                streamed = f.read()
            c.eq(f'{name}: a result for every case', len(results), len(cases))
            want_all = bytearray()
            for (fmt, a), line in zip(cases, results):
                total += 1
                want, stores = model(fmt, a)
                want_all += want
                fields = line.split(' ')
                ok = len(fields) >= 4 and not line.startswith('?')
                if ok:
                    ns = [int(x) for x in fields[:3]]
                    text = bytes.fromhex(fields[3])
                    slots = [int(x) for x in fields[4:] if x]
                    # A slot that no %n took keeps its first value.
                    want_slots = [int32(SENTINEL)] * len(slots)
                    for slot, low, high in stores:
                        want_slots[2 * slot:2 * slot + 2] = [low, high]
                    ok = ns == [len(want)] * 3 and text == want and slots == want_slots
                if not ok:
                    wrong += 1
                    if shown < 20:
                        shown += 1
                        print(f'FAIL {os.path.basename(prog)} format {fmt!r} args {a[:6]}: got '
                              f'{line[:200]!r}, expected {len(want)} {want!r} {stores}',
                              file=sys.stderr)
            c.eq(f'{name}: fprintf through a buffer of {size} bytes wrote every text',
                 streamed == bytes(want_all), True)
            c.eq(f'{name}: printf wrote every text', p.stdout == bytes(want_all), True)
        left -= n
        batch += 1
    print(f'{total} random formats (each family\'s): {wrong} differ from the model')
    c.eq('formats that differ from the model', wrong, 0)
    c.done()


def pointer_use_ok(fmt, args):
    """True when, reading the format as the model does, it takes no more arguments than there are,
    every %n takes an "n" argument and every %s a string or a null pointer, and no pointer is
    taken as anything else."""
    uses = []
    try:
        model(fmt, args, uses)
    except (TooWide, Floating):
        return False
    if len(uses) > len(args):
        return False  # more arguments than the helper passes: the rest would be whatever lies there
    for conv, kind in uses:
        if conv == 'n' and kind != 'n':
            return False
        if conv == 's' and kind not in 'sz':
            return False
        if conv not in 'ns' and kind in 'nsz':
            return False
    return True


main()
