"""Which entry a printf, fprintf or sprintf call with a literal format reaches: stdio.h chooses it
while the call is compiled (gcc with optimisation only), and a wrong choice prints too little.
Checks a table of formats at every optimisation level, random formats against a model of the
engine's parse (the entry chosen must have every conversion that the format can reach), the
cases that must keep the full function, and what a program then links."""
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import velttest  # noqa: E402

tests_dir = sys.argv[1]
bin_dir = os.path.join(os.path.dirname(tests_dir), 'bin')
cc = os.path.join(bin_dir, 'velt-cc')
cxx = os.path.join(bin_dir, 'velt-c++')
checks = velttest.Checks()
work = tempfile.mkdtemp(prefix='choice.', dir='.')
is_clang = b'clang' in subprocess.run([cc, '--version'], stdout=subprocess.PIPE).stdout

SHORT, PLAIN, FULL = 0, 1, 2
NAMES = {SHORT: 'short', PLAIN: 'plain', FULL: 'full'}

# (format, kind that the choice must find). The full function is kept for every float letter
# that may be a conversion, for a "%" that may begin a directive after a long one, for formats
# of more than eight directives, for a format without "%" and for the shapes that gcc rewrites
# itself ("%s\n", "%c" for printf).
TABLE = [
    ('hello, %s %d\n', SHORT),
    ('%d%s%c%n%%', SHORT),
    ('100%%', SHORT),
    ('%%f', SHORT),
    ('a lone %', SHORT),
    ('free, safe, left, gone: %s\n', SHORT),
    ('%5d', PLAIN),
    ('%-+ #08.3ld|%x|%*d|%.*s|%p|%hd', PLAIN),
    ('%u%i%o%X and a somewhat longer text than thirty-two characters', PLAIN),
    ('%5%', FULL),         # the engine may take the "%" as the letter, or as a new directive
    ('%y', PLAIN),
    ('%lu and %Lx', PLAIN),
    ('%5s e f g E F G', PLAIN),
    ('%f', FULL),
    ('%e', FULL),
    ('x %G', FULL),
    ('%Lf', FULL),
    ('%5.2f', FULL),
    ('%-+ #0*.*le', FULL),
    ('%h%%f', FULL),       # "%h%" ends at its "%": the "%f" after it is a conversion
    ('%5d %% e', PLAIN),
    ('%d%d%d%d%d%d%d%d%d', FULL),  # nine directives
    ('%d%d%d%d%d%d%d%d', SHORT),   # eight
    ('no directive\n', FULL),
    ('%s\n', FULL),
    ('%c', FULL),
]


def c_literal(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


# The arguments match no format in particular: only the call's target is looked at.
CALLS = {
    'printf': 'return printf({f}, 1, 2, 3, 4);',
    'fprintf': 'return fprintf(stderr, {f}, 1, 2, 3, 4);',
    'sprintf': 'return sprintf(b, {f}, 1, 2, 3, 4);',
}


def source(formats, call):
    lines = ['#include <stdio.h>', 'extern const char *runtime_format;']
    for i, f in enumerate(formats):
        lines.append('int f%d(char *b) { (void)b; %s }' % (i, CALLS[call].format(f=c_literal(f))))
    lines.append('int nonliteral(char *b) { (void)b; %s }'
                 % CALLS[call].format(f='runtime_format'))
    return '\n'.join(lines) + '\n'


ENTRY = re.compile(r'_fmt_(?:s|f)?printf_(plain|short)')


def chosen(formats, call, flags, compiler=None, ext='c'):
    """The kind of entry that each function f<i> calls, and that of the nonliteral one."""
    path = os.path.join(work, 'calls.' + ext)
    with open(path, 'w') as f:
        f.write(source(formats, call))
    obj = path + '.o'
    r = velttest.run([compiler or cc, '-c', '-Wno-format', *flags, path, '-o', obj])
    if r.returncode:
        sys.exit('compiling failed: ' + r.stderr.decode(errors='replace'))
    dump = velttest.run(['objdump', '-dr', obj]).stdout.decode()
    kinds, name = {}, None
    for line in dump.splitlines():
        m = re.match(r'^[0-9a-f]+ <(\w+)>:', line)
        if m:
            name = m.group(1)
            kinds.setdefault(name, FULL)
            continue
        m = ENTRY.search(line)
        if name and m and 'R_386' in line:
            kinds[name] = SHORT if m.group(1) == 'short' else PLAIN
    return [kinds.get('f%d' % i, FULL) for i in range(len(formats))], kinds.get('nonliteral')


def needed(fmt):
    """The smallest entry that prints fmt as printf does: a model of the engine's parse."""
    kind, i, n = SHORT, 0, len(fmt)
    while i < n:
        if fmt[i] != '%':
            i += 1
            continue
        i += 1
        if i == n:
            break
        if fmt[i] in 'dscn%':
            i += 1
            continue
        if fmt[i] in 'eEfFgG':
            return FULL
        kind = PLAIN
        while i < n and fmt[i] in '-+ #0*':
            i += 1
        while i < n and fmt[i].isdigit():
            i += 1
        if i < n and fmt[i] == '.':
            i += 1
            if i < n and fmt[i] == '*':
                i += 1
            else:
                while i < n and fmt[i].isdigit():
                    i += 1
        if i < n and fmt[i] in 'hlL':
            i += 1
        if i < n and fmt[i] in 'eEfFgG':
            return FULL
        i += 1
    return kind


formats = [f for f, _ in TABLE]
for f, want in TABLE:
    checks.eq('the table itself: %r' % f, needed(f) <= want, True)

if is_clang:
    # clang has no __builtin_va_arg_pack: every call keeps the full function.
    got, nonliteral = chosen(formats, 'printf', ['-O2'])
    checks.eq('clang', got, [FULL] * len(formats))
else:
    for level in ('-O1', '-O2', '-Os', '-O3'):
        for call in CALLS:
            got, nonliteral = chosen(formats, call, [level])
            for (f, want), g in zip(TABLE, got):
                # fprintf and sprintf have shapes of their own that gcc rewrites.
                if call != 'printf' and f in ('%s\n', '%c'):
                    want = FULL if call == 'fprintf' and f == '%c' else SHORT
                checks.eq('%s %s %r' % (level, call, f), NAMES[g], NAMES[want])
            checks.eq('%s %s of a format known at run time' % (level, call), nonliteral, FULL)

    # Random formats of the characters that matter: the choice may be larger than the model's,
    # never smaller.
    rng = random.Random(14)
    alphabet = '%%%%ddsfeEgGhlL5.0-+ #*xcn%a'
    randoms = [''.join(rng.choice(alphabet) for _ in range(rng.randint(1, 12)))
               for _ in range(200)]
    for level in ('-O1', '-O2'):
        got, _ = chosen(randoms, 'sprintf', [level])
        bad = [(f, NAMES[g]) for f, g in zip(randoms, got) if g < needed(f)]
        checks.eq('%s random formats whose entry lacks a conversion' % level, bad, [])
        checks.true('%s random formats: some reach the smaller entries' % level,
                    got.count(SHORT) > 10 and got.count(PLAIN) > 10)

    # Where the choice is not made at all.
    for what, flags, compiler, ext in [('-O0', ['-O0'], None, 'c'),
                                       ('-fno-inline', ['-O2', '-fno-inline'], None, 'c'),
                                       ('_VELT_NO_FORMAT_CHOICE',
                                        ['-O2', '-D_VELT_NO_FORMAT_CHOICE'], None, 'c'),
                                       ('C++', ['-O2'], cxx, 'cpp')]:
        got, _ = chosen(formats[:12], 'printf', flags, compiler, ext)
        checks.eq(what, got, [FULL] * 12)

    # What a program links: no floating conversion unless a call may print one, and no
    # directive parse when every directive is short.
    def links(fmt):
        path = os.path.join(work, 'link.c')
        with open(path, 'w') as f:
            f.write('#include <stdio.h>\nint main(void) { printf(%s, "a", 1); return 0; }\n'
                    % c_literal(fmt))
        exe = os.path.join(work, 'link')
        r = velttest.run([cc, '-O2', '-Wno-format', path, '-o', exe])
        if r.returncode:
            sys.exit('linking failed: ' + r.stderr.decode(errors='replace'))
        names = velttest.run(['nm', exe]).stdout.decode()
        return ('fmt_put_float' in names, 'fmt_directive' in names)

    checks.eq('links for %s %d', links('%s %d\n'), (False, False))
    checks.eq('links for %5s %d', links('%5s %d\n'), (False, True))
    checks.eq('links for %s %f', links('%s %f\n'), (True, True))

checks.done()
