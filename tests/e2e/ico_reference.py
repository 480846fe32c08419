"""The images of the program icon as they are stored, by directory entry
number (1-based, in file order), to compare with what reached the window manager."""

import os
import struct

from PIL import IcoImagePlugin

HERE = os.path.dirname(os.path.abspath(__file__))


def icon_path():
    return os.path.join(HERE, "..", "..", "resources", "program.ico")


def directory(path=None):
    """(width, height, colour count, bits per pixel, offset) of each entry, in file order."""
    with open(path or icon_path(), "rb") as f:
        data = f.read()
    _, _, count = struct.unpack_from("<HHH", data, 0)
    entries = []
    for i in range(count):
        w, h, colours, _, _, bpp, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        entries.append((w or 256, h or 256, colours, bpp, offset))
    return entries


def entry_image(number, path=None):
    """Entry `number` decoded to RGBA (the mask as alpha for images without alpha)."""
    offset = directory(path)[number - 1][4]
    with open(path or icon_path(), "rb") as f:
        ico = IcoImagePlugin.IcoFile(f)
        for index, e in enumerate(ico.entry):
            if e["offset"] == offset:
                return ico.frame(index).convert("RGBA")
    raise LookupError(f"entry {number} not found")


def argb_matches(argb, image):
    """How `argb` (the ARGB ints of one _NET_WM_ICON image) differs from `image`:
    None when they agree, else a short description. Colours are compared
    premultiplied, so rounding of half-transparent pixels does not count."""
    if (image.width * image.height) != len(argb):
        return f"{len(argb)} pixels against {image.width}x{image.height}"
    worst, where = 0, None
    for i, (r, g, b, a) in enumerate(image.getdata()):
        v = argb[i] & 0xFFFFFFFF
        got = ((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24)
        diff = abs(got[3] - a)
        for c in range(3):
            diff = max(diff, abs(got[c] * got[3] - (r, g, b)[c] * a) // 255)
        if diff > worst:
            worst, where = diff, (i % image.width, i // image.width, got, (r, g, b, a))
    return None if worst <= 2 else f"largest difference {worst} at {where}"
