"""velt-cc and velt-c++ take the command lines of gcc: each way of compiling and linking that
makefiles use, the user's own archives and response files, and at once a clear refusal of what
cannot work with velt. No library of the host is ever searched or linked."""
import glob
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
bin_dir = os.path.realpath(os.path.join(sys.argv[1], '..', 'bin'))
velt_lib = os.path.join(os.path.dirname(bin_dir), 'lib')
cc = os.path.join(bin_dir, 'velt-cc')
cxx = os.path.join(bin_dir, 'velt-c++')


def write(name, text):
    os.makedirs(os.path.dirname(name) or '.', exist_ok=True)
    with open(name, 'w') as f:
        f.write(text)


def drive(what, args, stdin=None, want=0):
    """Runs a driver; reports its output when the status is not the one expected."""
    p = run(args, stdin=stdin) if stdin is not None else run(args)
    if not c.eq(f'{what}: status', p.returncode, want):
        print(p.stderr.decode(errors='replace'), file=sys.stderr)
    return p


def runs(what, path, out, status=0):
    try:
        p = run([os.path.abspath(path)])
        c.eq(f'{what}: runs', (p.returncode, p.stdout), (status, out))
    except OSError as e:
        c.eq(f'{what}: runs', str(e), '')


def elf_type(path):
    """(e_type, e_machine) of an ELF32 file, or None."""
    try:
        with open(path, 'rb') as f:
            head = f.read(20)
    except OSError:
        return None
    if head[:6] != b'\x7fELF\x01\x01':
        return None
    return struct.unpack_from('<HH', head, 16)


for d in glob.glob('*'):
    if os.path.isfile(d):
        os.remove(d)
write('hello.c', '#include <stdio.h>\nint main(void) { puts("hello"); return 0; }\n')
write('part.c', 'int part(void) { return 42; }\n')
write('uses.c', '#include <stdio.h>\nint part(void);\n'
      'int main(void) { puts("uses"); return part() - 40; }\n')
write('hello.cpp', '#include <cstdio>\nstruct g { g() { std::puts("ctor"); } } object;\n'
      'int main() { std::puts("hello"); }\n')
write('inc dir/value.h', '#define VALUE 7\n')
write('my prog.c', '#include "value.h"\nint main(void) { return VALUE; }\n')
with open('hello.c', 'rb') as f:
    hello_c = f.read()
with open('hello.cpp', 'rb') as f:
    hello_cpp = f.read()
drive('objects', [cc, '-c', 'part.c', 'uses.c'])

# Sources from stdin: the language given with -x does not reach velt's own library.
for driver, lang, src, out in ((cc, 'c', 'hello.c', b'hello\n'),
                               (cxx, 'c++', 'hello.cpp', b'ctor\nhello\n')):
    name = os.path.basename(driver)
    with open(src, 'rb') as f:
        drive(f'{name} -x {lang} -', [driver, '-x', lang, '-', '-o', 'from-stdin'], stdin=f)
    runs(f'{name} -x {lang} -', 'from-stdin', out)

drive('-o first', [cc, '-o', 'first', '-O2', 'hello.c'])
runs('-o first', 'first', b'hello\n')
drive('objects and sources', [cc, 'part.o', 'uses.c', '-o', 'mixed'])
runs('objects and sources', 'mixed', b'uses\n', 2)
drive('two sources', [cc, 'uses.c', 'part.c', '-o', 'two'])
runs('two sources', 'two', b'uses\n', 2)
drive('spaces in names', [cc, 'my prog.c', '-I', 'inc dir', '-o', 'my prog'])
runs('spaces in names', 'my prog', b'', 7)

# Stopping before the link.
for f in ('hello.o', 'hello.s'):
    if os.path.exists(f):
        os.remove(f)
drive('-c', [cc, '-c', 'hello.c'])
c.eq('-c: an i386 relocatable object', elf_type('hello.o'), (1, 3))
drive('-S', [cc, '-S', 'hello.c'])
c.true('-S: assembly', os.path.exists('hello.s') and 'main' in open('hello.s').read())
p = drive('-E', [cc, '-E', 'my prog.c', '-Iinc dir'])
c.true('-E: preprocessed text on stdout', b'return 7;' in p.stdout)
p = drive('-M', [cc, '-M', 'hello.c'])
c.true('-M: the rule with velt\'s headers', p.stdout.startswith(b'hello.o: hello.c')
       and b'stdio.h' in p.stdout)
p = drive('-MM', [cc, '-MM', 'hello.c'])
c.eq('-MM: the rule without system headers', p.stdout.split(), [b'hello.o:', b'hello.c'])
drive('-fsyntax-only', [cc, '-fsyntax-only', 'hello.c'])
drive('-r', [cc, '-r', 'part.o', 'uses.o', '-o', 'both.o'])
c.eq('-r: one relocatable object', elf_type('both.o'), (1, 3))
drive('-r, then a link', [cc, 'both.o', '-o', 'from-both'])
runs('-r, then a link', 'from-both', b'uses\n', 2)

# Dependencies written beside a link.
drive('-MD with a link', [cc, '-MD', '-MF', 'md.d', 'hello.c', '-o', 'md'])
runs('-MD with a link', 'md', b'hello\n')
c.true('-MD: the rule', os.path.exists('md.d') and 'stdio.h' in open('md.d').read())
drive('-MMD with a link', [cc, '-MMD', 'uses.c', 'part.o', '-o', 'mmd'])
runs('-MMD with a link', 'mmd', b'uses\n', 2)
deps = [d for d in glob.glob('*.d') if d != 'md.d']
c.true('-MMD: a rule without system headers', len(deps) == 1
       and 'uses.c' in open(deps[0]).read() and 'stdio.h' not in open(deps[0]).read())

# The program's own archives, main included.
for lib in ('lib dir/libpart.a', 'libprog.a'):
    if os.path.exists(lib):
        os.remove(lib)
os.makedirs('lib dir', exist_ok=True)
drive('ar', ['ar', 'rc', 'lib dir/libpart.a', 'part.o'])
drive('ar', ['ar', 'rc', 'libprog.a', 'uses.o', 'part.o'])
drive('-L dir -lpart', [cc, 'uses.o', '-L', 'lib dir', '-lpart', '-o', 'with-l'])
runs('-L dir -lpart', 'with-l', b'uses\n', 2)
drive('-Ldir -l part', [cc, 'uses.c', '-Llib dir', '-l', 'part', '-o', 'with-l2'])
runs('-Ldir -l part', 'with-l2', b'uses\n', 2)
for driver in (cc, cxx):
    name = os.path.basename(driver)
    drive(f'{name}: main in an archive (-l)', [driver, '-L.', '-lprog', '-o', 'from-archive'])
    runs(f'{name}: main in an archive (-l)', 'from-archive', b'uses\n', 2)
drive('main in an archive (file)', [cc, 'libprog.a', '-o', 'from-archive2'])
runs('main in an archive (file)', 'from-archive2', b'uses\n', 2)

# -lm and -lc are answered by velt's empty stand-ins; nothing else is read.
for driver in (cc, cxx):
    name = os.path.basename(driver)
    p = drive(f'{name} -lm -lc', [driver, 'hello.o', '-lm', '-lc', '-o', 'with-m',
                                  '-Wl,--trace'])
    runs(f'{name} -lm -lc', 'with-m', b'hello\n')
    loaded = sorted(os.path.realpath(line) for line in p.stdout.decode().split('\n')
                    if line.strip())
    c.eq(f'{name} -lm -lc: the files the link read', loaded, sorted(
        [os.path.realpath('hello.o'), os.path.join(velt_lib, 'velt', 'libm.a'),
         os.path.join(velt_lib, 'velt', 'libc.a'), os.path.join(velt_lib, 'libvelt.a')]))
    p = drive(f'{name} -lnosuch', [driver, 'hello.o', '-Llib dir', '-lnosuch', '-o', 'nosuch',
                                   '-Wl,--verbose'], want=1)
    tried = [line[len('attempt to open '):].rsplit(' ', 1)[0]
             for line in p.stdout.decode(errors='replace').split('\n')
             if line.startswith('attempt to open') and 'nosuch' in line]
    c.true(f'{name} -lnosuch: searched', tried)
    c.eq(f'{name} -lnosuch: only the given directory and velt\'s', [
        t for t in tried if os.path.dirname(os.path.realpath(t)) not in
        (os.path.realpath('lib dir'), os.path.join(velt_lib, 'velt'))], [])
    c.true(f'{name} -lnosuch: not found', b'cannot find -lnosuch' in p.stderr)

# Response files, quoted as gcc quotes them, one naming the next.
write('compile.rsp', '-c "my prog.c"\n-I\'inc dir\' -o my\\ prog.o\n')
drive('@file: compile', [cc, '@compile.rsp'])
c.eq('@file: compile', elf_type('my prog.o'), (1, 3))
write('link.rsp', '"my prog.o" @more.rsp')
write('more.rsp', '-o linked')
drive('@file: link', [cc, '@link.rsp'])
runs('@file: link', 'linked', b'', 7)
write('stop.rsp', '  -E\n')
p = drive('@file: -E inside', [cc, '@stop.rsp', 'hello.c'])
c.true('@file: -E inside: no link', b'puts' in p.stdout)

# Questions alone: nothing to link.
for args in (['-v'], ['--version'], ['-dumpversion']):
    for driver in (cc, cxx):
        p = drive(f'{os.path.basename(driver)} {args[0]} alone', [driver] + args)
        c.true(f'{os.path.basename(driver)} {args[0]} alone: answered',
               (p.stdout + p.stderr).strip())

# The questions build systems ask about the C library point at velt's own files, never at the
# host's (lib32, libgcc.a, /usr/lib/gcc); those about the compiler stay the compiler's.
include_dir = os.path.realpath(os.path.join(os.path.dirname(__file__), '..', '..', 'include'))
answers = [
    (['-dumpmachine'], 'i686-velt-linux'),
    (['-print-file-name=libc.a'], os.path.join(velt_lib, 'velt', 'libc.a')),
    (['-print-file-name=libm.a'], os.path.join(velt_lib, 'velt', 'libm.a')),
    (['-print-file-name=libvelt.a'], os.path.join(velt_lib, 'libvelt.a')),
    (['-print-file-name=libgcc.a'], os.path.join(velt_lib, 'libvelt.a')),
    (['-print-libgcc-file-name'], os.path.join(velt_lib, 'libvelt.a')),
    (['-print-file-name=crt1.o'], 'crt1.o'),
    (['-print-file-name=libpthread.a'], 'libpthread.a'),
    (['-print-file-name=include'], include_dir),
    (['-print-sysroot'], os.path.join(velt_lib, 'velt')),
    (['-print-multiarch'], ''),
    (['-print-multi-directory'], '.'),
    (['-O2', '-print-multi-lib', 'hello.c'], '.;'),
]
for driver in (cc, cxx):
    name = os.path.basename(driver)
    for args, want in answers:
        p = drive(f'{name} {" ".join(args)}', [driver] + args)
        c.eq(f'{name} {" ".join(args)}: answer', p.stdout.decode().rstrip('\n'), want)
    p = drive(f'{name} -print-search-dirs', [driver, '-print-search-dirs'])
    lines = dict(line.split(': ', 1) for line in p.stdout.decode().splitlines())
    c.eq(f'{name} -print-search-dirs: libraries', lines.get('libraries'),
         f'={velt_lib}/velt/:{velt_lib}/')
    c.eq(f'{name} -print-search-dirs: install', lines.get('install'), f'{velt_lib}/velt/')
    c.true(f'{name} -print-search-dirs: programs', lines.get('programs', '').startswith('='))
    p = drive(f'{name} -print-prog-name=ld', [driver, '-print-prog-name=ld'])
    c.true(f'{name} -print-prog-name=ld: a linker', p.stdout.decode().strip().endswith('ld'))
    # -### shows the commands and runs none: velt's headers and library, no crt file of the host.
    if os.path.exists('shown'):
        os.remove('shown')
    src = 'hello.c' if driver == cc else 'hello.cpp'
    p = drive(f'{name} -###', [driver, '-###', src, '-o', 'shown'])
    # The commands only (gcc also prints its own search paths, which the link does not use).
    shown = '\n'.join(line for line in p.stderr.decode().splitlines() if line.startswith(' '))
    c.true(f'{name} -###: velt', include_dir in shown and
           os.path.join(velt_lib, 'libvelt.a') in shown)
    c.true(f'{name} -###: nothing of the host', 'crt1.o' not in shown and 'lib32' not in shown
           and 'libgcc' not in shown and '-lc ' not in shown)
    c.true(f'{name} -###: nothing built', not os.path.exists('shown'))

# An undeclared function is an error in C from C99 on, as with gcc 14, so that a configure
# check cannot find a function velt lacks by compiling a call of it; C89 allows the call, and
# the C++ compile of velt-cc is not told of the C rule.
write('undeclared.c', 'int main(void) { return velt_has_no_such_function(1); }\n')
for std, want in (([], 1), (['-std=c99'], 1), (['-std=gnu11'], 1), (['-std=c2x'], 1),
                  (['-std=c89'], 0), (['-ansi'], 0), (['-std=gnu89'], 0),
                  (['-std=c89', '-std=c99'], 1)):
    p = drive(f'undeclared call {" ".join(std)}', [cc] + std + ['-c', 'undeclared.c', '-o',
                                                                  'undeclared.o'], want=want)
    if want:
        c.true(f'undeclared call {" ".join(std)}: the error', b'implicit' in p.stderr)
write('plain.cpp', 'int main() { return 0; }\n')
p = drive('velt-cc of C++', [cc, '-Werror', '-c', 'plain.cpp', '-o', 'plain.o'])
c.eq('velt-cc of C++: no word on the C rule', p.stderr, b'')

# What cannot work with velt is refused before anything runs.
reasons = {
    'shared': 'velt links static executables, not shared objects',
    'pie': "velt's executables are static and run at a fixed address",
    'm64': "velt's code is 32-bit x86 (i386, -m32)",
    'pg': 'velt has no profiling runtime (mcount, gmon.out)',
}
refused = [('-shared', 'shared'), ('--shared', 'shared'), ('-pie', 'pie'), ('--pie', 'pie'),
           ('-static-pie', 'pie'), ('-m64', 'm64'), ('-mx32', 'm64'), ('-m16', 'm64'),
           ('-pg', 'pg'), ('-p', 'pg')]
write('refused.rsp', '-O2 -shared\n')
for driver in (cc, cxx):
    name = os.path.basename(driver)
    src = 'hello.c' if driver == cc else 'hello.cpp'
    for option, why in refused:
        for extra in ([], ['-c']):
            if os.path.exists('refused'):
                os.remove('refused')
            p = drive(f'{name} {option} {" ".join(extra)}',
                      [driver, option, src, '-o', 'refused'] + extra, want=1)
            c.eq(f'{name} {option}: the message', p.stderr.decode(),
                 f'{name}: {option} cannot work with velt: {reasons[why]}\n')
            c.true(f'{name} {option}: no output', not os.path.exists('refused'))
    p = drive(f'{name} @file with -shared', [driver, '@refused.rsp', src], want=1)
    c.eq(f'{name} @file with -shared: the message', p.stderr.decode(),
         f'{name}: -shared cannot work with velt: {reasons["shared"]}\n')
c.done()
