#!/usr/bin/env python3
"""Writes the test skin archive: Skin.xml, a few solid PNG images and two
text entries, some stored and some deflated."""
import struct
import sys
import zipfile
import zlib


def png(width, height, pixel_at):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel_at(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def solid(rgba):
    return lambda x, y: rgba


def main(source_dir, out_zip):
    with open(f"{source_dir}/Skin.xml", "rb") as f:
        skin = f.read()
    entries = [
        ("Skin.xml", skin, zipfile.ZIP_DEFLATED),
        ("red.png", png(30, 30, solid((255, 0, 0, 255))), zipfile.ZIP_STORED),
        ("green.png", png(16, 16, solid((0, 192, 0, 255))), zipfile.ZIP_DEFLATED),
        ("blue.png", png(8, 8, solid((0, 0, 255, 255))), zipfile.ZIP_DEFLATED),
        # Left half magenta, right half black: a source rectangle picks one.
        ("sprite.png", png(20, 10, lambda x, y: (255, 0, 255, 255) if x < 10 else (0, 0, 0, 255)),
         zipfile.ZIP_STORED),
        ("img/Nested.PNG", png(4, 4, solid((1, 2, 3, 255))), zipfile.ZIP_DEFLATED),
        ("empty.txt", b"", zipfile.ZIP_STORED),
        ("text.txt", b"lumora " * 200, zipfile.ZIP_DEFLATED),
    ]
    with zipfile.ZipFile(out_zip, "w") as z:
        for name, data, method in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
