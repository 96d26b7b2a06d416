#!/usr/bin/env python3
"""Fails when a module imports, by name in its import table, a system call
that Windows 7 does not have: such a module would not start there at all.
The DPI calls of Windows 8.1 and 10 must be looked up at run time instead.

    check-imports.py MODULE...
"""

import struct
import sys

# Per-monitor DPI and its relatives: none is in Windows 7's user32 or gdi32,
# and shcore.dll itself came with Windows 8.1.
NEWER_THAN_WINDOWS_7 = {
    'user32.dll': {
        'GetDpiForWindow', 'GetDpiForSystem', 'GetSystemDpiForProcess',
        'GetSystemMetricsForDpi', 'AdjustWindowRectExForDpi',
        'SystemParametersInfoForDpi', 'EnableNonClientDpiScaling',
        'SetProcessDpiAwarenessContext', 'SetThreadDpiAwarenessContext',
        'GetThreadDpiAwarenessContext', 'GetWindowDpiAwarenessContext',
        'GetAwarenessFromDpiAwarenessContext', 'AreDpiAwarenessContextsEqual',
        'IsValidDpiAwarenessContext', 'SetDialogDpiChangeBehavior',
        'SetDialogControlDpiChangeBehavior', 'LogicalToPhysicalPointForPerMonitorDPI',
        'PhysicalToLogicalPointForPerMonitorDPI', 'GetDpiFromDpiAwarenessContext',
        'SetThreadDpiHostingBehavior',
    },
    'shcore.dll': None,  # every function of it
}

# Imports every build of the program has: a reader that finds none of them
# has not read the table.
EXPECTED = {('kernel32.dll', 'GetProcAddress'), ('kernel32.dll', 'GetModuleHandleW')}


def imports(path):
    """(dll, function) pairs of the module's import table; ordinals as '#n'."""
    with open(path, 'rb') as f:
        data = f.read()
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise SystemExit('%s: not a PE image' % path)
    sections_count, = struct.unpack_from('<H', data, pe + 6)
    optional_size, = struct.unpack_from('<H', data, pe + 20)
    optional = pe + 24
    magic, = struct.unpack_from('<H', data, optional)
    wide = magic == 0x20B
    directories = optional + (112 if wide else 96)
    import_rva, _ = struct.unpack_from('<II', data, directories + 8)
    sections = []
    for i in range(sections_count):
        at = optional + optional_size + 40 * i
        vsize, vaddr, rsize, raw = struct.unpack_from('<IIII', data, at + 8)
        sections.append((vaddr, max(vsize, rsize), raw))

    def offset(rva):
        for vaddr, size, raw in sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + raw
        raise SystemExit('%s: address %#x is in no section' % (path, rva))

    def text(rva):
        at = offset(rva)
        return data[at:data.index(b'\0', at)].decode('ascii')

    found = []
    at = offset(import_rva)
    thunk_size, ordinal_bit = (8, 1 << 63) if wide else (4, 1 << 31)
    while True:
        lookup, _, _, name_rva, address = struct.unpack_from('<IIIII', data, at)
        if name_rva == 0:
            break
        dll = text(name_rva).lower()
        thunk = offset(lookup or address)
        while True:
            entry, = struct.unpack_from('<Q' if wide else '<I', data, thunk)
            if entry == 0:
                break
            if entry & ordinal_bit:
                found.append((dll, '#%d' % (entry & 0xFFFF)))
            else:
                found.append((dll, text((entry & 0x7FFFFFFF) + 2)))
            thunk += thunk_size
        at += 20
    return found


def main(paths):
    failed = False
    for path in paths:
        table = imports(path)
        missing = EXPECTED - set(table)
        if missing:
            print('%s: import table not read (no %s)' % (path, sorted(missing)))
            failed = True
        newer = [(dll, name) for dll, name in table
                 if dll in NEWER_THAN_WINDOWS_7
                 and (NEWER_THAN_WINDOWS_7[dll] is None or name in NEWER_THAN_WINDOWS_7[dll])]
        for dll, name in newer:
            print('%s imports %s!%s, which Windows 7 does not have: look it up at run time'
                  % (path, dll, name))
        failed = failed or bool(newer)
        print('%s: %d imports from %d modules, %s'
              % (path, len(table), len({d for d, _ in table}),
                 '%d newer than Windows 7' % len(newer) if newer else 'none newer than Windows 7'))
    return 1 if failed else 0


if __name__ == '__main__':
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1:]))
