#!/usr/bin/python3
"""Small seeds derived from the program's own pictures.

The full-size pictures make slow fuzz inputs, so this writes reduced copies
in every format the loader reads or recognises, and splits the program icon
into one-image icon files.

usage: derive_seeds.py RESOURCE_DIR PICTURE_OUT ICO_OUT
"""
import pathlib
import struct
import sys

from PIL import Image


def save(image, path, fmt, **options):
    image.save(path, fmt, **options)


def picture_seeds(resources, out):
    for name in ("poster.jpg", "weapon.jpg"):
        source = resources / name
        if not source.stat().st_size:
            continue
        stem = source.stem
        with Image.open(source) as full:
            small = full.convert("RGB").resize((max(1, full.width // 8), max(1, full.height // 8)))
        save(small, out / f"{stem}_small.jpg", "JPEG", quality=75)
        save(small, out / f"{stem}_progressive.jpg", "JPEG", quality=75, progressive=True)
        save(small, out / f"{stem}_444.jpg", "JPEG", quality=90, subsampling=0)
        save(small.convert("L"), out / f"{stem}_grey.jpg", "JPEG")
        save(small.convert("CMYK"), out / f"{stem}_cmyk.jpg", "JPEG")
        save(small.convert("RGBA"), out / f"{stem}.png", "PNG")
        save(small.convert("P"), out / f"{stem}_palette.png", "PNG")
        save(small, out / f"{stem}_24.bmp", "BMP")
        save(small.convert("P"), out / f"{stem}_8.bmp", "BMP")
        save(small.convert("1"), out / f"{stem}_1.bmp", "BMP")
        save(small, out / f"{stem}.gif", "GIF")
        save(small, out / f"{stem}.pcx", "PCX")


def split_icon(data):
    """Each image of an icon file as a one-image icon file."""
    _, _, count = struct.unpack_from("<HHH", data, 0)
    for i in range(count):
        entry = bytearray(data[6 + 16 * i: 22 + 16 * i])
        size, offset = struct.unpack_from("<II", entry, 8)
        struct.pack_into("<I", entry, 12, 22)
        yield i, struct.pack("<HHH", 0, 1, 1) + bytes(entry) + data[offset:offset + size]


def icon_seeds(resources, out):
    data = (resources / "program.ico").read_bytes()
    if not data:
        return
    for i, icon in split_icon(data):
        (out / f"program_entry{i + 1}.ico").write_bytes(icon)
        if i == 2:  # the 16 x 16 16-colour image as a cursor, hot spot 8, 8
            cursor = bytearray(icon)
            struct.pack_into("<HHH", cursor, 2, 2, 1, 0)
            struct.pack_into("<HH", cursor, 10, 8, 8)
            (out / "program_entry3.cur").write_bytes(bytes(cursor))


def main():
    resources, picture_out, ico_out = (pathlib.Path(p) for p in sys.argv[1:4])
    picture_seeds(resources, picture_out)
    icon_seeds(resources, ico_out)


if __name__ == "__main__":
    main()
