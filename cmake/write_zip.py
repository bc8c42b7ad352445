#!/usr/bin/env python3
"""Writes the download zip of the program folder, the same bytes for the same files.

    write_zip.py ROOT NAME OUT EPOCH

Zips ROOT/NAME into OUT with NAME/ as the top folder: its folders and files in sorted
order, each dated EPOCH (seconds since 1970, UTC), with fixed attributes (no owner,
no permissions from the build machine, no extra fields) and the best deflate level.
What is on disk besides the bytes (times, modes, the directory's own listing order) does
not reach the zip. It is written beside OUT and renamed, so OUT is never half-written.
"""
import os
import sys
import time
import zipfile

FILE_ATTRIBUTES = 0o100644 << 16
FOLDER_ATTRIBUTES = (0o040755 << 16) | 0x10  # 0x10: the DOS directory flag


def entries(root, name):
    found = [name + "/"]
    for folder, folders, files in os.walk(os.path.join(root, name)):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        found += [relative + "/" + f + "/" for f in folders]
        found += [relative + "/" + f for f in files]
    return sorted(found)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    root, name, out, epoch = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    # A zip's times are in local time from 1980 on; the same clock for every build.
    date_time = time.gmtime(max(epoch, 315532800))[:6]
    partial = out + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for entry in entries(root, name):
            info = zipfile.ZipInfo(entry, date_time)
            info.create_system = 3
            if entry.endswith("/"):
                info.external_attr = FOLDER_ATTRIBUTES
                archive.writestr(info, b"")
            else:
                info.external_attr = FILE_ATTRIBUTES
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(os.path.join(root, entry), "rb") as f:
                    archive.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, out)


if __name__ == "__main__":
    main()
