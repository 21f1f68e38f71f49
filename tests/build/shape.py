"""Every velt program is a static ELF32 i386 executable: no interpreter, no dynamic section, no
needed library, no undefined symbol, and its entry point is velt's _start. Its segments waste no
page padding in the file, and none is both writable and executable."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
from velttest import Checks  # noqa: E402

c = Checks()
PT_LOAD, PT_DYNAMIC, PT_INTERP = 1, 2, 3
PF_X, PF_W = 1, 2


def check(path):
    name = os.path.basename(path)
    with open(path, 'rb') as f:
        elf = f.read()
    c.eq(f'{name}: ELF magic', elf[:4], b'\x7fELF')
    c.eq(f'{name}: 32-bit, little-endian', elf[4:6], b'\x01\x01')
    e_type, e_machine, _, e_entry, e_phoff, e_shoff, _, _, e_phentsize, e_phnum, \
        e_shentsize, e_shnum, e_shstrndx = struct.unpack_from('<HHIIIIIHHHHHH', elf, 16)
    c.eq(f'{name}: executable', e_type, 2)
    c.eq(f'{name}: i386', e_machine, 3)
    kinds = [struct.unpack_from('<I', elf, e_phoff + i * e_phentsize)[0] for i in range(e_phnum)]
    c.true(f'{name}: no PT_INTERP', PT_INTERP not in kinds)
    loads = [struct.unpack_from('<IIIIIIII', elf, e_phoff + i * e_phentsize)
             for i in range(e_phnum) if kinds[i] == PT_LOAD]
    c.eq(f'{name}: code and data, each in one segment', len(loads), 2)
    c.eq(f'{name}: no segment both writable and executable',
         [p[6] & (PF_X | PF_W) for p in loads if p[6] & PF_X and p[6] & PF_W], [])
    c.eq(f'{name}: the first segment starts the file', loads[0][1], 0)
    gaps = [b[1] - (a[1] + a[4]) for a, b in zip(loads, loads[1:])]
    c.true(f'{name}: the data follow the code in the file without a page of padding ({gaps})',
           all(0 <= g < 64 for g in gaps))
    c.true(f'{name}: no PT_DYNAMIC', PT_DYNAMIC not in kinds)

    sections = [struct.unpack_from('<IIIIIIIIII', elf, e_shoff + i * e_shentsize)
                for i in range(e_shnum)]
    names_off = sections[e_shstrndx][4]

    def section_name(s):
        start = names_off + s[0]
        return elf[start:elf.index(b'\0', start)].decode()

    names = [section_name(s) for s in sections]
    for bad in ('.dynamic', '.interp', '.dynsym', '.dynstr'):
        c.true(f'{name}: no {bad} section', bad not in names)
    symtab = sections[names.index('.symtab')]
    strtab = sections[symtab[6]]
    symbols = {}
    undefined = []
    for off in range(symtab[4], symtab[4] + symtab[5], 16):
        st_name, st_value, _, st_info, _, st_shndx = struct.unpack_from('<IIIBBH', elf, off)
        start = strtab[4] + st_name
        sym = elf[start:elf.index(b'\0', start)].decode()
        symbols[sym] = st_value
        if st_shndx == 0 and sym and (st_info >> 4) != 2:  # undefined and not weak
            undefined.append(sym)
    c.eq(f'{name}: entry point is _start', e_entry, symbols.get('_start'))
    c.eq(f'{name}: no undefined symbols', undefined, [])


build = sys.argv[1]
for program in sys.argv[2:]:
    check(os.path.join(build, program))
c.done()
