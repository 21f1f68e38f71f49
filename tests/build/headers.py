"""The public headers compile on their own, and all together, as C89 with -pedantic and every
warning an error (also inside the headers themselves), and as C++."""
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
strict = ['-Wall', '-Wextra', '-Werror', '-Wsystem-headers', '-fsyntax-only']
modes = [
    ('velt-cc', 'c', ['-std=c89', '-pedantic']),
    ('velt-cc', 'c', ['-std=c99', '-pedantic']),
    ('velt-c++', 'cpp', ['-std=c++98', '-pedantic']),
    ('velt-c++', 'cpp', ['-std=c++20', '-pedantic']),
]
units = [[h] for h in headers] + [headers]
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
c.done()
