#!/usr/bin/env python3
"""Packs a skin folder into its archive: "Skin.xml", "Skin-en.xml" and every
image they name (drawn by skin_art), plus the images listed in the folder's
"code_images.txt" (images only the window code names).

usage: pack_skin.py SKIN_DIR OUT_ZIP

Fails when a layout cannot be read, when the two layouts name different
controls, or when an image has no drawing."""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

import skin_art

LAYOUTS = ("Skin.xml", "Skin-en.xml")
IMAGE_ATTRIBUTES = ("bkimage", "normalimage", "hotimage", "pushedimage", "disabledimage",
                    "selectedimage", "foreimage")


def image_file(reference):
    """The file of an image reference: a bare name or "file='x.png' ..."."""
    found = re.search(r"file\s*=\s*['\"]([^'\"]+)['\"]", reference)
    return found.group(1) if found else reference


def read_layout(path):
    """(control names, image files) of one layout."""
    root = ElementTree.parse(path).getroot()
    if root.tag != "Window":
        raise SystemExit(f"{path}: the root is not a Window")
    names, images = set(), set()
    for element in root.iter():
        if element.get("name") and element.tag != "Font":
            names.add(element.get("name"))
        for attribute in IMAGE_ATTRIBUTES:
            if element.get(attribute):
                images.add(image_file(element.get(attribute)))
    return names, images


def main(skin_dir, out_zip):
    layouts = {}
    images = set()
    for layout in LAYOUTS:
        names, used = read_layout(os.path.join(skin_dir, layout))
        layouts[layout] = names
        images |= used
    if layouts[LAYOUTS[0]] != layouts[LAYOUTS[1]]:
        differ = sorted(layouts[LAYOUTS[0]] ^ layouts[LAYOUTS[1]])
        raise SystemExit(f"{skin_dir}: the layouts name different controls: {differ}")
    listed = os.path.join(skin_dir, "code_images.txt")
    if os.path.exists(listed):
        with open(listed, encoding="utf-8") as f:
            images |= {line.strip() for line in f if line.strip()}
    unknown = sorted(images - set(skin_art.IMAGES))
    if unknown:
        raise SystemExit(f"{skin_dir}: no drawing for {unknown}")

    entries = []
    for layout in LAYOUTS:
        with open(os.path.join(skin_dir, layout), "rb") as f:
            entries.append((layout, f.read()))
    entries += [(name, skin_art.render(name)) for name in sorted(images)]
    with zipfile.ZipFile(out_zip + ".part", "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    os.replace(out_zip + ".part", out_zip)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
