"""The build honours the user and copes with spaces: a copy of the source tree in a directory
whose name holds a space, configured into another such directory with the compilers and the
build type's flags given on the command line. The library and the test programs are compiled
with those flags and no link option; the drivers of that build, and of its installation,
compile and link a program whose file names hold spaces."""
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks, run  # noqa: E402

c = Checks()
source, cmake, c_compiler, cxx_compiler = sys.argv[2:6]
LINK_OPTIONS = ('-nostdlib', '-static', '-no-pie', '-Wl,')


def report(p):
    print(p.stdout.decode(errors='replace')[-3000:], p.stderr.decode(errors='replace')[-3000:],
          file=sys.stderr)


def configure(src, build, build_type, *extra):
    p = run([cmake, '-S', src, '-B', build, f'-DCMAKE_BUILD_TYPE={build_type}',
             f'-DCMAKE_C_COMPILER={c_compiler}', f'-DCMAKE_CXX_COMPILER={cxx_compiler}',
             '-DCMAKE_EXPORT_COMPILE_COMMANDS=ON', '-G', 'Unix Makefiles'] + list(extra),
            timeout=300)
    c.eq(f'configure {build_type}', p.returncode, 0) or report(p)
    with open(os.path.join(build, 'compile_commands.json')) as f:
        return [e['command'] for e in json.load(f)]


with tempfile.TemporaryDirectory(dir=os.getcwd()) as tmp:
    src = os.path.join(tmp, 'velt source')
    shutil.copytree(source, src, ignore=shutil.ignore_patterns('build*', '.git', '__pycache__'))

    commands = configure(src, os.path.join(tmp, 'debug build'), 'Debug')
    c.true('Debug: the library at -O0 -g',
           commands and all(' -O0 -g ' in cmd and ' -O2 ' not in cmd for cmd in commands))

    build = os.path.join(tmp, 'velt build')
    commands = configure(src, build, 'Release', '-DCMAKE_CXX_FLAGS_RELEASE=-O1',
                         '-DCMAKE_C_FLAGS_RELEASE=-O1 -DVELT_FLAG_SEEN')
    c.true('Release with its flags given: the library at -O1',
           commands and all(' -O1 ' in cmd and ' -O2 ' not in cmd for cmd in commands))
    c.eq('no link option at compile time',
         [cmd for cmd in commands if any(f' {o}' in cmd for o in LINK_OPTIONS)], [])
    c.eq('the library by the C++ compiler given',
         [cmd for cmd in commands if not cmd.startswith(cxx_compiler + ' ')], [])
    with open(os.path.join(build, 'bin', 'velt-cc')) as f:
        c.true('velt-cc over the C compiler given', f"compiler='{c_compiler}'\n" in f.read())

    p = run([cmake, '--build', build, '--target', 'test.runtime.jump', 'veltrun', '--verbose', '-j', '4'],
            timeout=600)
    c.eq('build a test program', p.returncode, 0) or report(p)
    line = [x for x in p.stdout.decode().split('\n') if 'velt-cc' in x and 'jump.c' in x]
    c.true('the test program with the C flags of Release',
           line and '-O1 -DVELT_FLAG_SEEN' in line[0] and '-O2' not in line[0])
    p = run([os.path.join(build, 'tests', 'runtime', 'jump')])
    c.eq('the test program passes', p.returncode, 0) or report(p)

    prefix = os.path.join(tmp, 'velt prefix')
    p = run([cmake, '--install', build, '--prefix', prefix])
    c.eq('install', p.returncode, 0) or report(p)
    user = os.path.join(tmp, 'user files')
    os.mkdir(user)
    with open(os.path.join(user, 'a program.c'), 'w') as f:
        f.write('#include <stdio.h>\nint main(void) { puts("c"); return 3; }\n')
    with open(os.path.join(user, 'a program.cpp'), 'w') as f:
        f.write('#include <cstdio>\nstruct s { ~s() { std::puts("bye"); } } o;\n'
                'int main() { std::puts("c++"); return 4; }\n')
    for where in (build, prefix):
        for driver, ext, out, status in (('velt-cc', 'c', b'c\n', 3),
                                         ('velt-c++', 'cpp', b'c++\nbye\n', 4)):
            what = f'{driver} of the {"build" if where == build else "installation"}'
            exe = os.path.join(user, 'a program')
            p = run([os.path.join(where, 'bin', driver), os.path.join(user, f'a program.{ext}'),
                     '-o', exe])
            c.eq(f'{what}: builds', p.returncode, 0) or report(p)
            p = run([exe])
            c.eq(f'{what}: runs', (p.returncode, p.stdout), (status, out))
            os.remove(exe)
c.done()
