"""velt's headers add no warning to a correct program under -Wall -Wextra, in C from C89 to C2x
and in C++ from C++98 to C++2b, unoptimised and at -O2. The program calls every function that
the headers declare, with arguments of the declared types (read from the preprocessed headers;
in C++ after every C++ header), uses every public object-like macro, and uses every
function-like macro as programs do, with the argument types they pass (tests/build/macros.c: a
plain char to the <ctype.h> macros, say). A function or function-like macro that a header gains
and the program does not reach fails the test, so the program grows with the headers; so does a
function declared that libvelt.a does not define."""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks  # noqa: E402

c = Checks()
bin_dir = os.path.join(sys.argv[1], '..', 'bin')
include = sys.argv[2]
macros_c = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'macros.c')
cc = os.path.join(bin_dir, 'velt-cc')
cxx = os.path.join(bin_dir, 'velt-c++')
headers = sorted(h for h in os.listdir(include) if h.endswith('.h'))
headers += sorted('velt/' + h for h in os.listdir(os.path.join(include, 'velt')))
headers += sorted('sys/' + h for h in os.listdir(os.path.join(include, 'sys')))
includes = ''.join(f'#include <{h}>\n' for h in headers)
cxx_includes = ''.join(f'#include <{h}>\n'
                       for h in sorted(os.listdir(os.path.join(include, 'c++'))))

KEYWORDS = set('''if while for switch return sizeof do else case default goto break continue
    void char short int long float double signed unsigned const volatile restrict static extern
    inline register auto struct union enum typedef _Bool __inline__ __restrict __extension__
    __asm__ asm __typeof__ typeof _Alignof alignof __builtin_va_arg __builtin_offsetof'''.split())


def run(cmd, text=None):
    return subprocess.run(cmd, input=text, capture_output=True, text=True)


def balanced(s, i):
    """The index just past the parenthesis that closes the one at s[i]."""
    depth = 0
    for j in range(i, len(s)):
        if s[j] == '(':
            depth += 1
        elif s[j] == ')':
            depth -= 1
            if depth == 0:
                return j + 1
    raise ValueError(s[i:])


def split_top(s, sep=','):
    parts, depth, cur = [], 0, ''
    for ch in s:
        if ch in '([':
            depth += 1
        elif ch in ')]':
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur.strip())
            cur = ''
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def declarations(text):
    """(name, parameter texts, format attribute) of each function the text declares at file
    scope, and the names of its typedefs."""
    text = re.sub(r'^#.*$', '', text, flags=re.M)
    # C++'s linkage blocks hold declarations at file scope; their closing brace is dropped below.
    text = re.sub(r'extern\s*"C"\s*\{', '', text)
    # File-scope statements: a function body or a record ends at its closing brace.
    stmts, depth, cur = [], 0, ''
    for ch in text:
        if ch == '{':
            if depth == 0 and cur.rstrip().endswith(')'):
                stmts.append(cur)
                cur = None
            depth += 1
        elif ch == '}':
            if depth == 0:
                continue
            depth -= 1
            if depth == 0 and cur is None:
                cur = ''
                continue
        if cur is None:
            continue
        if ch == ';' and depth == 0:
            stmts.append(cur)
            cur = ''
        else:
            cur += ch
    funcs, typedefs = [], set()
    for s in stmts:
        s = ' '.join(s.split())
        s = re.sub(r'^extern "C" ', '', s)
        fmt = None
        while True:
            m = re.search(r'__attribute__\s*\(', s)
            if not m:
                break
            end = balanced(s, m.end() - 1)
            f = re.search(r'__format__\s*\(\s*__(printf|scanf)__\s*,\s*(\d+)\s*,\s*(\d+)', s[m.start():end])
            if f:
                fmt = (f.group(1), int(f.group(2)), int(f.group(3)))
            s = s[:m.start()] + s[end:]
        s = s.strip()
        if s.lstrip().startswith('typedef'):
            m = re.search(r'(\w+)\s*(\[[^]]*\]\s*)*$', s) or re.search(r'\(\s*\*\s*(\w+)\s*\)', s)
            if m:
                typedefs.add(m.group(1))
            continue
        m = re.search(r'\b([A-Za-z_]\w*)\s*\(', s)
        if not m or m.group(1) in KEYWORDS:
            continue
        name = m.group(1)
        params = split_top(s[m.end():balanced(s, m.end() - 1) - 1])
        returns_void = re.fullmatch(r'((static|extern|inline|__inline__)\s+)*void\s*',
                                    s[:m.start()]) is not None
        funcs.append((name, params, fmt, returns_void))
    return funcs, typedefs


TYPE_WORDS = set('''void char short int long float double signed unsigned const volatile struct
    union enum _Bool __restrict restrict'''.split())


def declarator(param, var, typedefs):
    """A declaration of var with the type of the parameter (named or not)."""
    p = re.sub(r'\b__restrict\b|\brestrict\b', '', param).strip()
    if '(*' in p.replace(' ', ''):
        return re.sub(r'\(\s*\*\s*(\w+)?\s*\)', f'(*{var})', p, count=1)
    m = re.match(r'^(.*?)(\s*\[[^]]*\])?$', p)
    base, array = m.group(1), m.group(2) or ''
    words = re.findall(r'[A-Za-z_]\w*', base)
    last = re.search(r'([A-Za-z_]\w*)$', base)
    if last and len(words) >= 2 and last.group(1) not in TYPE_WORDS | typedefs and \
            not re.search(r'\b(struct|union|enum)\s+\w+$', base):
        base = base[:last.start()]
    return f'{base} {var}{array}'


def program(funcs, typedefs, object_macros, cxx_mode):
    decls, calls = [], []
    n = 0
    for name, params, fmt, returns_void in funcs:
        if name.startswith('_') or (cxx_mode and name in ('main',)):
            continue
        args = []
        fixed = [p for p in params if p not in ('void', '...')]
        for i, p in enumerate(fixed, 1):
            if fmt and i == fmt[1]:
                args.append('"%d"')
                continue
            n += 1
            var = f'v{n}'
            decls.append('extern ' + declarator(p, var, typedefs) + ';')
            args.append(var)
        if fmt and fmt[2]:
            args.append('v_int' if fmt[0] == 'printf' else '&v_int')
        call = f'{name}({", ".join(args)})'
        if returns_void:
            calls.append(f'    {call};')
        else:
            # The result is used: some functions warn when it is not.
            decls.append(f'extern __typeof__({call}) r{len(calls)};')
            calls.append(f'    r{len(calls)} = {call};')
    # The C99 names of the C90 headers are absent from strict C89.
    uses = [f'#ifdef {m}\n    (void)({m});\n#endif' for m in object_macros]
    return ((cxx_includes if cxx_mode else '') + includes +
            '#include "macros.c"\nextern int v_int;\n' + '\n'.join(decls) +
            '\nvoid every_function(void);\nvoid every_function(void) {\n' + '\n'.join(calls) +
            '\n}\nvoid every_macro(void);\nvoid every_macro(void) {\n' + '\n'.join(uses) +
            '\n}\n')


# What the headers define: their declarations as C and C++ see them (the latest standard has
# the most), and their macros beside the compiler's own.
seen = {}
for lang, driver, std in (('c', cc, '-std=gnu2x'), ('cpp', cxx, '-std=gnu++2b')):
    pre = run([driver, std, '-E', '-P', '-x', 'c' if lang == 'c' else 'c++', '-'], includes)
    c.eq(f'headers preprocess as {lang}', pre.returncode, 0) or print(pre.stderr, file=sys.stderr)
    seen[lang] = declarations(pre.stdout)
funcs = seen['c'][0]
public = sorted({f[0] for f in funcs if not f[0].startswith('_')})
c.eq('C and C++ have the same functions', sorted({f[0] for f in seen['cpp'][0]
                                                    if not f[0].startswith('_')}), public)
own = run([cc, '-std=gnu2x', '-dM', '-E', '-'], includes).stdout
builtin = set(run([cc, '-std=gnu2x', '-dM', '-E', '-'], '').stdout.splitlines())
object_macros, function_macros = [], []
for line in own.splitlines():
    if line in builtin:
        continue
    m = re.match(r'#define (\w+)(\()?', line)
    name = m.group(1)
    if name.startswith('__') or name.startswith('_VELT') or name.startswith('_CT_'):
        continue
    (function_macros if m.group(2) else object_macros).append(name)
# Words that are no expression: the type and the operator words and the names of struct stat's
# time fields, used in macros.c.
words = {'bool', 'and', 'and_eq', 'bitand', 'bitor', 'compl', 'not', 'not_eq', 'or', 'or_eq',
         'xor', 'xor_eq', 'st_atime', 'st_mtime', 'st_ctime'}
object_macros = sorted(m for m in object_macros if m not in words)
c.true('found the functions', len(public) > 100)
# A function declared and never defined would pass a configure check and fail the link.
nm = run(['nm', '-g', '--defined-only', os.path.join(sys.argv[1], '..', 'lib', 'libvelt.a')])
defined = {line.split()[-1] for line in nm.stdout.splitlines() if line and not line.endswith(':')}
c.eq('every declared function is defined in libvelt.a', sorted(set(public) - defined), [])

with open(macros_c) as f:
    used = set(re.findall(r'\b(\w+)\s*\(', re.sub(r'/\*.*?\*/', '', f.read(), flags=re.S)))
for m in sorted(set(function_macros) - set(public)):
    c.true(f'macros.c uses the macro {m}', m in used)

modes = [('c', cc, f'-std={s}') for s in ('c89', 'gnu89', 'c99', 'c11', 'c17', 'c2x')]
modes += [('cpp', cxx, f'-std={s}') for s in ('c++98', 'c++11', 'c++14', 'c++17', 'c++20',
                                              'c++2b')]
# A strict ISO C mode leaves the POSIX names of the ISO C headers (setenv, gmtime_r ...) to the
# program: it calls what that mode declares, and a feature-test macro declares the rest.
def declared(driver, std, lang, *defines):
    pre = run([driver, std, *defines, '-E', '-P', '-x', lang, '-'], includes)
    return {f[0] for f in declarations(pre.stdout)[0]}


with tempfile.TemporaryDirectory(dir='.') as tmp:
    for ext, driver, std in modes:
        lang = 'c' if ext == 'c' else 'c++'
        names = declared(driver, std, lang)
        if ext == 'c':
            full = declared(driver, std, lang, '-D_POSIX_C_SOURCE=200809L')
            c.eq(f'{std} with _POSIX_C_SOURCE declares every function',
                 sorted(full ^ {f[0] for f in seen['c'][0]}), [])
        funcs = [f for f in seen[ext][0] if f[0] in names]
        src = os.path.join(tmp, 'every.' + ext)
        with open(src, 'w') as f:
            f.write(program(funcs, seen[ext][1], object_macros, ext == 'cpp'))
        # -pedantic where the standard has every type the program uses: C89 and C++98 have no
        # long long, which the calls of the 64-bit functions need.
        strict = [] if std in ('-std=c89', '-std=gnu89', '-std=c++98') else ['-pedantic']
        for opt in ('-O0', '-O2'):
            p = run([driver, std, opt, *strict, '-Wall', '-Wextra', '-Werror', '-I',
                     os.path.dirname(macros_c), '-c', src, '-o', os.path.join(tmp, 'every.o')])
            c.eq(f'{os.path.basename(driver)} {std} {opt}: no warning', p.returncode, 0) or \
                print(p.stderr[:3000], file=sys.stderr)
c.done()
