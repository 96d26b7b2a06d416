#!/usr/bin/env python3
"""Packs the release zip so that the same files always give the same bytes.

    make-zip.py OUTPUT FILE...

Entries lie at the top of the zip, in the order given, with fixed permissions
and one time: SOURCE_DATE_EPOCH when set (scripts/package sets the commit's
time), else 1980-01-01. Text files (.txt) get Windows line ends, for Notepad.
"""
import os
import sys
import time
import zipfile


def entry_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return (1980, 1, 1, 0, 0, 0)
    # The zip format keeps local times to two seconds, from 1980 on.
    stamp = time.gmtime(max(int(epoch), 315532800))
    return stamp[:5] + (stamp.tm_sec - stamp.tm_sec % 2,)


def contents(path):
    with open(path, "rb") as source:
        data = source.read()
    if path.lower().endswith(".txt"):
        data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    return data


def main(output, paths):
    when = entry_time()
    partial = output + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in paths:
            info = zipfile.ZipInfo(os.path.basename(path), date_time=when)
            info.create_system = 3  # permissions below are Unix ones
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, contents(path), compresslevel=9)
    os.replace(partial, output)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
