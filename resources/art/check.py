"""Checks the three pictures against the formats the program relies on.

Usage: check.py [RESOURCES_DIR]   (default: the folder above this script)
Exits non-zero with a message at the first fact that does not hold.
"""
import io
import os
import struct
import sys

from PIL import Image

from ico_format import VGA16
from ico_read import PNG_SIGNATURE, decode, dib_layout, image_bytes, parse_directory

# (size, bits, colour-count byte, stored as PNG), in directory order.
ICON_LAYOUT = [(48, 4, 16, False), (32, 4, 16, False), (16, 4, 16, False),
               (48, 8, 0, False), (32, 8, 0, False), (16, 8, 0, False),
               (256, 32, 0, True), (128, 32, 0, False), (48, 32, 0, False), (32, 32, 0, False),
               (16, 32, 0, False)]

# Start-of-frame markers other than baseline: none may appear.
NON_BASELINE_SOF = {0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}


class CheckFailed(Exception):
    pass


def require(condition, message):
    if not condition:
        raise CheckFailed(message)


def jpeg_frames(data):
    """The start-of-frame segments of a JPEG file: (marker, precision, height, width, component ids)."""
    require(data[:2] == b"\xff\xd8", "no JPEG start-of-image marker")
    frames = []
    pos = 2
    while pos + 4 <= len(data):
        require(data[pos] == 0xFF, "marker expected at byte %d" % pos)
        marker = data[pos + 1]
        if marker == 0xD9:
            break
        length = struct.unpack_from(">H", data, pos + 2)[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            precision, height, width, count = struct.unpack_from(">BHHB", data, pos + 4)
            ids = [data[pos + 10 + 3 * k] for k in range(count)]
            frames.append((marker, precision, height, width, ids))
        if marker == 0xDA:          # scan data follows; the frame header came before it
            break
        pos += 2 + length
    return frames


def check_jpeg(path, size, min_bytes, max_bytes):
    data = open(path, "rb").read()
    frames = jpeg_frames(data)
    require(len(frames) == 1, "%s: expected one frame header, found %d" % (path, len(frames)))
    marker, precision, height, width, ids = frames[0]
    require(marker not in NON_BASELINE_SOF, "%s: frame marker FF%02X is not baseline" % (path, marker))
    require(marker == 0xC0, "%s: no baseline (SOF0) frame" % path)
    require(precision == 8, "%s: precision %d, not 8" % (path, precision))
    require((width, height) == size, "%s: %dx%d, not %dx%d" % (path, width, height, size[0], size[1]))
    require(ids == [1, 2, 3], "%s: components %s, not Y, Cb, Cr" % (path, ids))
    require(data.endswith(b"\xff\xd9"), "%s: no end-of-image marker" % path)
    require(min_bytes <= len(data) <= max_bytes,
            "%s: %d bytes, outside %d..%d" % (path, len(data), min_bytes, max_bytes))
    img = Image.open(io.BytesIO(data))
    img.load()
    require(img.mode == "RGB" and img.size == size, "%s: does not decode as %s RGB" % (path, size))
    return len(data)


def check_png_entry(blob, n):
    require(blob.startswith(PNG_SIGNATURE), "entry %d: no PNG signature" % n)
    length, kind = struct.unpack_from(">I4s", blob, 8)
    require(kind == b"IHDR" and length == 13, "entry %d: PNG does not start with IHDR" % n)
    width, height, depth, colour_type = struct.unpack_from(">IIBB", blob, 16)
    require((width, height) == (256, 256), "entry %d: PNG is %dx%d" % (n, width, height))
    require(depth == 8 and colour_type == 6, "entry %d: PNG is not 8-bit RGBA" % n)
    require(blob[-8:-4] == b"IEND", "entry %d: the entry does not end with the PNG's IEND chunk" % n)


def check_dib_entry(blob, n, size, bits):
    h, colours, (c0, c1), (m0, m1) = dib_layout(blob)
    require(h.header_size == 40, "entry %d: header size %d, not 40" % (n, h.header_size))
    require(h.width == size and h.height == 2 * size,
            "entry %d: header %dx%d, not %dx%d (height doubled)" % (n, h.width, h.height, size, 2 * size))
    require(h.planes == 1 and h.bit_count == bits and h.compression == 0,
            "entry %d: planes %d, bits %d, compression %d" % (n, h.planes, h.bit_count, h.compression))
    require(colours == {4: 16, 8: 256, 32: 0}[bits], "entry %d: %d palette entries" % (n, colours))
    require(m1 == len(blob), "entry %d: %d bytes, but header, palette, bitmap and mask make %d"
            % (n, len(blob), m1))
    mask = blob[m0:m1]
    require(any(mask) and any(b != 0xFF for b in mask), "entry %d: the AND mask marks nothing" % n)
    if bits == 4:
        palette = [struct.unpack_from("<BBB", blob, 40 + 4 * i)[::-1] for i in range(16)]
        require(palette == VGA16, "entry %d: the palette is not the standard 16 colours" % n)


def check_transparency(img, n):
    """The cat stands on a transparent ground: corners clear, middle solid,
    and for 32 bits the alpha agrees with the mask."""
    w, h = img.size
    alpha = img.getchannel("A")
    require(all(alpha.getpixel(p) == 0 for p in ((0, 0), (w - 1, 0))), "entry %d: top corners not clear" % n)
    require(alpha.getpixel((w // 2, h // 2)) == 255, "entry %d: the middle is not opaque" % n)
    clear = sum(1 for a in alpha.getdata() if a == 0)
    require(0.1 < clear / (w * h) < 0.7, "entry %d: %d%% transparent" % (n, 100 * clear // (w * h)))


def check_mask_matches_alpha(blob, n):
    h, _, (c0, c1), (m0, m1) = dib_layout(blob)
    size = h.width
    stride = ((size + 31) // 32) * 4
    for row in range(size):
        for x in range(size):
            alpha = blob[c0 + row * size * 4 + 4 * x + 3]
            masked = bool(blob[m0 + row * stride + (x >> 3)] & (0x80 >> (x & 7)))
            require(masked == (alpha < 128), "entry %d: mask and alpha disagree at %d,%d" % (n, x, row))


def check_icon(path):
    data = open(path, "rb").read()
    (reserved, kind, count), entries = parse_directory(data)
    require((reserved, kind, count) == (0, 1, 11), "%s: header %s" % (path, (reserved, kind, count)))
    offset = 6 + 16 * count
    for n, (entry, (size, bits, colour_count, as_png)) in enumerate(zip(entries, ICON_LAYOUT), start=1):
        require(entry.width_byte == size % 256 and entry.height_byte == size % 256,
                "entry %d: size bytes %d,%d" % (n, entry.width_byte, entry.height_byte))
        require(entry.colour_count == colour_count, "entry %d: colour count %d" % (n, entry.colour_count))
        require(entry.reserved == 0 and entry.planes == 1, "entry %d: reserved or planes wrong" % n)
        require(entry.bit_count == bits, "entry %d: bit count %d, not %d" % (n, entry.bit_count, bits))
        require(entry.offset == offset, "entry %d: offset %d, expected %d" % (n, entry.offset, offset))
        blob = image_bytes(data, entry)
        require(len(blob) == entry.size, "entry %d: runs past the end of the file" % n)
        offset += entry.size
        if as_png:
            check_png_entry(blob, n)
        else:
            require(not blob.startswith(PNG_SIGNATURE), "entry %d: PNG where a DIB belongs" % n)
            check_dib_entry(blob, n, size, bits)
            if bits == 32:
                check_mask_matches_alpha(blob, n)
        img = decode(blob)
        require(img.size == (size, size), "entry %d decodes as %s" % (n, img.size))
        check_transparency(img, n)
        if bits == 4:
            used = set(img.convert("RGB").getdata())
            require(len(used) >= 6, "entry %d: only %d colours, not dithered" % (n, len(used)))
    require(offset == len(data), "%s: %d bytes after the last image" % (path, len(data) - offset))
    return len(data)


def main(resources):
    poster = check_jpeg(os.path.join(resources, "poster.jpg"), (683, 1024), 150_000, 300_000)
    weapon = check_jpeg(os.path.join(resources, "weapon.jpg"), (540, 242), 10_000, 40_000)
    icon = check_icon(os.path.join(resources, "program.ico"))
    print("poster.jpg %d bytes, weapon.jpg %d bytes, program.ico %d bytes: all checks pass"
          % (poster, weapon, icon))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here))
    except CheckFailed as failure:
        print("check failed: %s" % failure, file=sys.stderr)
        sys.exit(1)
