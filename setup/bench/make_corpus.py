#!/usr/bin/env python3
"""Lays out a client-like folder of this machine's files for the extraction
benchmark: Windows programs and libraries (Wine's PE builds, mingw-w64
libraries) and text (C headers, package documentation).

The choice is deterministic for a given machine: each source's files are taken
in the order of a hash of their relative paths until the source's share of the
target size is reached; when sources fall short, the others fill the gap.
Only names that are valid, distinct and short enough on Windows are taken.

usage: make_corpus.py OUT_DIR TARGET_MB
Prints "files=N bytes=B" (B: the total size of the files).
"""
import glob
import hashlib
import os
import re
import shutil
import sys

VERSION_DIR = "1.15.1.44"
# (destination folder, source patterns, share of the target)
SOURCES = [
    (VERSION_DIR, ["/usr/lib/i386-linux-gnu/wine/i386-windows"], 0.50),
    (VERSION_DIR + "/x64", ["/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"], 0.16),
    (VERSION_DIR + "/sdk/lib", ["/usr/i686-w64-mingw32/lib", "/usr/lib/gcc/i686-w64-mingw32"], 0.09),
    (VERSION_DIR + "/sdk/include", ["/usr/include"], 0.17),
    (VERSION_DIR + "/docs", ["/usr/share/doc"], 0.08),
]
SAFE_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9._+-]*$")
MAX_RELATIVE = 120
MAX_FILE = 24 * 1000 * 1000


def candidates(dest, roots):
    """(sort key, source path, relative destination, size) of a source's usable files."""
    found = []
    for root in roots:
        for top in sorted(glob.glob(root)):
            for folder, dirs, files in os.walk(top):
                dirs.sort()
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    if os.path.islink(path) or not os.path.isfile(path):
                        continue
                    rel = os.path.relpath(path, top)
                    if not all(SAFE_NAME.match(part) for part in rel.split(os.sep)):
                        continue
                    target = dest + "/" + rel
                    size = os.path.getsize(path)
                    if len(target) > MAX_RELATIVE or size > MAX_FILE or not os.access(path, os.R_OK):
                        continue
                    key = hashlib.sha1(target.encode()).hexdigest()
                    found.append((key, path, target, size))
    found.sort()
    return found


def main():
    out_dir, target_mb = sys.argv[1], float(sys.argv[2])
    target = int(target_mb * 1000 * 1000)
    pools = [(candidates(dest, roots), share) for dest, roots, share in SOURCES]
    taken = set()  # lower-cased destinations: Windows names ignore case
    chosen = []
    total = 0

    def take(pool, limit):
        nonlocal total
        used = 0
        for entry in pool:
            _, path, rel, size = entry
            if used >= limit or total >= target:
                break
            if rel.lower() in taken or used + size > limit * 1.05 + 4096:
                continue
            taken.add(rel.lower())
            chosen.append(entry)
            used += size
            total += size

    for pool, share in pools:
        take(pool, target * share)
    for pool, _ in pools:  # a missing source's share comes from the others
        take(pool, target - total)

    # The launcher and the uninstaller at the top, as in the client.
    programs = [e for e in chosen if e[2].startswith(VERSION_DIR + "/") and
                e[2].count("/") == 1 and e[2].endswith(".exe")]
    renames = dict(zip([e[2] for e in programs[:2]], ["Launch.exe", "uninst.exe"]))
    for _, path, rel, _ in chosen:
        dest = os.path.join(out_dir, renames.get(rel, rel))
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(path, dest)
    print("files=%d bytes=%d" % (len(chosen), total))


if __name__ == "__main__":
    main()
