"""Build systems use velt as a user would: a CMake project built with velt's toolchain file and a
Meson project built with its cross file, each from the build tree and from an installation,
give a static i386 program of velt's that runs; and an autoconf configure script run with
CC=velt-cc finds the headers and functions velt has and none that it lacks, also where the
compiler knows the function as a built-in or the test compiles only by declaring it
implicitly. The project is tests/build/project."""
import os
import shutil
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
build_dir = os.path.realpath(os.path.join(sys.argv[1], '..'))
cmake = sys.argv[2]
project = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'project')
velt_out = b'3 words\nstdint.h 1, pthread.h 0, printf 1, dlopen 0, exp10 0\n'


def step(what, args, **kw):
    p = run(args, timeout=300, **kw)
    if not c.eq(f'{what}: status', p.returncode, 0):
        print((p.stdout + p.stderr).decode(errors='replace')[-4000:], file=sys.stderr)
    return p.returncode == 0


def static_i386(path):
    """An ELF32 i386 executable with no interpreter and no dynamic section."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:6] != b'\x7fELF\x01\x01' or struct.unpack_from('<HH', data, 16) != (2, 3):
        return False
    phoff, = struct.unpack_from('<I', data, 28)
    phentsize, phnum = struct.unpack_from('<HH', data, 42)
    types = {struct.unpack_from('<I', data, phoff + i * phentsize)[0] for i in range(phnum)}
    return not types & {2, 3}


def program(what, path):
    c.true(f'{what}: a static i386 program', os.path.exists(path) and static_i386(path))
    if os.path.exists(path):
        p = run([path])
        c.eq(f'{what}: runs', (p.returncode, p.stdout), (0, velt_out))


with tempfile.TemporaryDirectory(dir=os.getcwd()) as tmp:
    prefix = os.path.join(tmp, 'a prefix')
    step('install', [cmake, '--install', build_dir, '--prefix', prefix])
    for where, root in (('build tree', build_dir), ('installation', prefix)):
        files = os.path.join(root, 'lib', 'velt')
        out = os.path.join(tmp, f'cmake {where}')
        if step(f'CMake, {where}: configure', [cmake, '-S', project, '-B', out,
                                               f'-DCMAKE_TOOLCHAIN_FILE={files}/toolchain.cmake']):
            step(f'CMake, {where}: build', [cmake, '--build', out])
            program(f'CMake, {where}', os.path.join(out, 'probe'))
        out = os.path.join(tmp, f'meson {where}')
        if step(f'Meson, {where}: setup', ['meson', 'setup', '--cross-file',
                                           f'{files}/meson-cross.ini', out, project]):
            step(f'Meson, {where}: build', ['ninja', '-C', out])
            program(f'Meson, {where}', os.path.join(out, 'probe'))

    conf = os.path.join(tmp, 'configure')
    os.mkdir(conf)
    shutil.copy(os.path.join(project, 'configure.ac'), conf)
    if step('autoheader', ['autoheader'], cwd=conf) and step('autoconf', ['autoconf'], cwd=conf):
        cc = os.path.join(build_dir, 'bin', 'velt-cc')
        if step('configure', ['./configure', f'CC={cc}'], cwd=conf):
            with open(os.path.join(conf, 'config.h')) as f:
                defined = {}
                for line in f:
                    words = line.split()
                    if line.startswith('#define') and len(words) >= 3:
                        defined[words[1]] = words[2]
            for name in ('HAVE_STDINT_H', 'HAVE_INTTYPES_H', 'HAVE_STDBOOL_H', 'HAVE_PRINTF',
                         'HAVE_STRTOL', 'HAVE_QSORT'):
                c.eq(f'configure finds {name}', defined.get(name), '1')
            for name in ('HAVE_PTHREAD_H', 'HAVE_DLFCN_H', 'HAVE_DLOPEN', 'HAVE_PTHREAD_CREATE',
                         'HAVE_BACKTRACE', 'HAVE_EXP10', 'EXP10_COMPILES', 'DLOPEN_COMPILES'):
                c.eq(f'configure does not find {name}', defined.get(name), None)
            c.eq('configure: exp10 undeclared', defined.get('HAVE_DECL_EXP10'), '0')
            c.eq('configure: sizes', (defined.get('SIZEOF_LONG_LONG'),
                                      defined.get('SIZEOF_VOID_P')), ('8', '4'))
c.done()
