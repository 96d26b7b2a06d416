#!/usr/bin/env python3
"""Clears the compile time that chmcmd writes into a .chm, so one project
always gives the same bytes.

    chm-clear-times.py FILE SYSTEM-OFFSET SYSTEM-SIZE

chmcmd stores the time of day twice: in the ITSF header and as entry 10 of
the #SYSTEM file. The #SYSTEM file lies uncompressed in content section 0, at
the offset and size that `chmls list` shows for it.
"""
import struct
import sys


def main(path, system_offset, system_size):
    with open(path, "r+b") as chm:
        data = bytearray(chm.read())
        if data[:4] != b"ITSF" or struct.unpack_from("<I", data, 4)[0] != 3:
            sys.exit(f"{path}: not a version 3 ITSF file")
        struct.pack_into(">I", data, 0x10, 0)
        section0 = struct.unpack_from("<Q", data, 0x58)[0]
        at = section0 + system_offset + 4  # past the #SYSTEM version
        end = section0 + system_offset + system_size
        cleared = False
        while at + 4 <= end:
            code, size = struct.unpack_from("<HH", data, at)
            if code == 10:
                data[at + 4:at + 4 + size] = bytes(size)
                cleared = True
            at += 4 + size
        if not cleared:
            sys.exit(f"{path}: #SYSTEM has no time entry")
        chm.seek(0)
        chm.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
