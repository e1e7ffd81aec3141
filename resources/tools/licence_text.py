#!/usr/bin/env python3
"""Writes a licence text in the form the installer embeds: Windows line
ends, and either UTF-16LE with a byte-order mark or UTF-8 without one.

usage: licence_text.py utf-16le|utf-8 SOURCE(UTF-8) OUT"""
import sys


def main(encoding, source, out):
    with open(source, encoding="utf-8-sig") as f:
        text = f.read().replace("\r\n", "\n").replace("\n", "\r\n")
    if encoding == "utf-16le":
        data = "\ufeff".encode("utf-16le") + text.encode("utf-16le")
    elif encoding == "utf-8":
        data = text.encode("utf-8")
    else:
        raise SystemExit(__doc__)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
