"""The public headers compile on their own, and all together, as C89 with -pedantic and every
warning an error (also inside the headers themselves), and as C++. The C++ headers do so under
velt-c++ from C++98 to C++20, and C never sees them."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks  # noqa: E402

c = Checks()
bin_dir = os.path.join(sys.argv[1], '..', 'bin')
include = sys.argv[2]
headers = sorted(h for h in os.listdir(include) if h.endswith('.h'))
headers += sorted('velt/' + h for h in os.listdir(os.path.join(include, 'velt')))
headers += sorted('sys/' + h for h in os.listdir(os.path.join(include, 'sys')))
strict = ['-Wall', '-Wextra', '-Werror', '-Wsystem-headers', '-fsyntax-only']
modes = [
    ('velt-cc', 'c', ['-std=c89', '-pedantic']),
    ('velt-cc', 'c', ['-std=c99', '-pedantic']),
    ('velt-c++', 'cpp', ['-std=c++98', '-pedantic']),
    ('velt-c++', 'cpp', ['-std=c++20', '-pedantic']),
    # The 64-bit file offsets and the names of the 64-bit forms.
    ('velt-cc', 'c', ['-std=c89', '-pedantic', '-D_FILE_OFFSET_BITS=64', '-D_LARGEFILE64_SOURCE']),
    ('velt-c++', 'cpp', ['-std=c++98', '-pedantic', '-D_FILE_OFFSET_BITS=64',
                         '-D_LARGEFILE64_SOURCE']),
]
units = [[h] for h in headers] + [headers]

# The standard headers keep to their own names: no parameter name can be hit by a program's
# macro (the field names of FILE are velt's documented interface and stay), and only the
# headers that ISO C gives size_t, wchar_t and NULL define them. The POSIX headers may define
# any name ending in _t, as POSIX reserves those, and take <sys/types.h> whole.
posix = ('dirent.h', 'fcntl.h', 'pwd.h', 'unistd.h', 'utime.h')
standard = [h for h in headers if '/' not in h or h.startswith('sys/')]
iso = [h for h in standard if h not in posix and '/' not in h]
macros = ''.join(f'#define {m} 1\n' for m in (
    'stream', 'size', 's', 'c', 'n', 'buf', 'p', 'format', 'ap', 'dst', 'src', 'a', 'b',
    'path', 'data', 'nmemb', 'env', 'val', 'sig', 'func', 'status', 'base', 'end', 'key',
    'compar', 'seed', 'count', 'j', 'numer', 'denom', 'pwc', 'wc', 'pwcs', 'errnum', 'delim',
    'accept', 'reject', 'sub', 'offset', 'whence', 'pos', 'old', 'new_name',
    'timer', 'timeptr', 'time1', 'time0', 'maxsize', 'category', 'locale', 'name', 'command',
    'flags', 'cmd', 'argc', 'argv', 'optstring', 'tv', 'tz',
    'who', 'usage', 'request', 'remain', 'length', 'owner', 'group', 'uid', 'dirp', 'target',
    'value', 'overwrite', 'seconds', 'usec', 'result', 'st', 'm', 'arg', 'to', 'mask'))
own_names = [
    ('user macros named like parameters', macros + ''.join(f'#include <{h}>\n' for h in standard)),
]
# The POSIX names of the ISO C headers stay out of a strict ISO C program's way, and come with a
# feature-test macro.
own_names.append(('a strict ISO C program may use the POSIX names',
                  '#include <stdlib.h>\n#include <time.h>\n#include <limits.h>\n'
                  'int setenv;\nint mkstemp(void);\nint gmtime_r;\nint PATH_MAX;\n'))
own_names.append(('_POSIX_C_SOURCE declares them',
                  '#define _POSIX_C_SOURCE 200809L\n#include <stdlib.h>\n#include <time.h>\n'
                  '#include <limits.h>\n'
                  'int (*f)(const char *, const char *, int) = setenv;\n'
                  'struct tm *(*g)(const time_t *, struct tm *) = gmtime_r;\n'
                  'char path[PATH_MAX];\n'))
# <fcntl.h> alone gives open its permission bits, as POSIX has it.
own_names.append(('fcntl.h has the mode bits', '#include <fcntl.h>\n'
                  'int f(void) { return open("x", O_CREAT | O_WRONLY, S_IRUSR | S_IWUSR); }\n'))
# A C89 program may use the types of <stdint.h> and <inttypes.h> that C89 can express; only a
# use of the 64-bit ones would bring it the warning for long long.
own_names.append(('the 32-bit types of stdint.h in C89', '#include <inttypes.h>\n#include <stdio.h>\n'
                  'int32_t f(uint8_t x, uint_fast16_t y) { printf("%" PRIu8, x);'
                  ' return (int32_t)y + INT32_MAX + UINT8_C(1); }\n'))
size_t_owners = ('stddef.h', 'stdio.h', 'stdlib.h', 'string.h', 'time.h', 'wchar.h', 'strings.h',
                 'memory.h')
for h in iso:
    if h not in size_t_owners:
        own_names.append((f'{h} leaves size_t alone', f'#include <{h}>\ntypedef int size_t;\n'))
    if h not in size_t_owners + ('locale.h',):
        own_names.append((f'{h} leaves NULL alone', f'#include <{h}>\nint NULL;\n'))
    if h not in ('stddef.h', 'stdlib.h', 'wchar.h'):
        own_names.append((f'{h} leaves wchar_t alone', f'#include <{h}>\ntypedef int wchar_t;\n'))
with tempfile.TemporaryDirectory(dir='.') as tmp:
    for driver, ext, flags in modes:
        for unit in units:
            src = os.path.join(tmp, 'unit.' + ext)
            with open(src, 'w') as f:
                f.writelines(f'#include <{h}>\n' for h in unit)
                f.write('int main(void) { return 0; }\n')
            p = subprocess.run([os.path.join(bin_dir, driver)] + flags + strict + [src],
                               capture_output=True, text=True)
            what = f'{driver} {" ".join(flags)}: {" ".join(unit) if len(unit) == 1 else "all"}'
            c.eq(what, p.returncode, 0) or print(p.stderr, file=sys.stderr)
        if ext != 'c':
            continue
        for what, text in own_names:
            src = os.path.join(tmp, 'names.c')
            with open(src, 'w') as f:
                f.write(text + 'int main(void) { return 0; }\n')
            p = subprocess.run([os.path.join(bin_dir, driver)] + flags + strict + [src],
                               capture_output=True, text=True)
            c.eq(f'{" ".join(flags)}: {what}', p.returncode, 0) or print(p.stderr, file=sys.stderr)
cxx_include = os.path.join(include, 'c++')
cxx_headers = sorted(os.listdir(cxx_include))
with tempfile.TemporaryDirectory(dir='.') as tmp:
    src = os.path.join(tmp, 'unit.cpp')
    for std in ('c++98', 'c++11', 'c++17', 'c++20'):
        for unit in [[h] for h in cxx_headers] + [cxx_headers + headers]:
            with open(src, 'w') as f:
                f.writelines(f'#include <{h}>\n' for h in unit)
                f.write('int main() { return 0; }\n')
            p = subprocess.run([os.path.join(bin_dir, 'velt-c++'), f'-std={std}', '-pedantic']
                               + strict + [src], capture_output=True, text=True)
            what = f'velt-c++ -std={std}: {unit[0] if len(unit) == 1 else "all"}'
            c.eq(what, p.returncode, 0) or print(p.stderr, file=sys.stderr)
    src = os.path.join(tmp, 'unit.c')
    for h in ('new', 'cstdio'):
        with open(src, 'w') as f:
            f.write(f'#include <{h}>\nint main(void) {{ return 0; }}\n')
        p = subprocess.run([os.path.join(bin_dir, 'velt-cc'), '-fsyntax-only', src],
                           capture_output=True, text=True)
        c.true(f'velt-cc does not find <{h}>', p.returncode != 0 and h in p.stderr)
c.done()
