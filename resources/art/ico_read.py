"""Reads ICO files back: the directory, and each image decoded to RGBA.

A small independent reader, so the check and the previews see what the
bytes say rather than what the writer meant.
"""
import io
import struct
from collections import namedtuple

from PIL import Image

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

Entry = namedtuple("Entry", "width_byte height_byte colour_count reserved planes bit_count size offset")
DibHeader = namedtuple("DibHeader", "header_size width height planes bit_count compression "
                                    "image_size x_ppm y_ppm colours_used colours_important")


def parse_directory(data):
    """(reserved, type, count) and the list of entries."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    entries = [Entry(*struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)) for i in range(count)]
    return (reserved, kind, count), entries


def image_bytes(data, entry):
    return data[entry.offset:entry.offset + entry.size]


def parse_dib_header(blob):
    return DibHeader(*struct.unpack_from("<IiiHHIIiiII", blob, 0))


def row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def dib_layout(blob):
    """Header, palette entry count and the byte ranges of colour rows and mask rows."""
    h = parse_dib_header(blob)
    rows = h.height // 2
    colours = h.colours_used or (1 << h.bit_count if h.bit_count <= 8 else 0)
    start = h.header_size + 4 * colours
    colour_len = row_stride(h.width, h.bit_count) * rows
    mask_len = row_stride(h.width, 1) * rows
    return h, colours, (start, start + colour_len), (start + colour_len, start + colour_len + mask_len)


def decode_dib(blob):
    h, colours, (c0, c1), (m0, m1) = dib_layout(blob)
    w, rows, bits = h.width, h.height // 2, h.bit_count
    palette = [struct.unpack_from("<BBBB", blob, h.header_size + 4 * i) for i in range(colours)]
    img = Image.new("RGBA", (w, rows))
    px = img.load()
    stride, mstride = row_stride(w, bits), row_stride(w, 1)
    for row in range(rows):
        y = rows - 1 - row                         # rows are stored bottom-up
        base, mbase = c0 + row * stride, m0 + row * mstride
        for x in range(w):
            transparent = blob[mbase + (x >> 3)] & (0x80 >> (x & 7))
            if bits == 32:
                b, g, r, a = blob[base + 4 * x:base + 4 * x + 4]
            else:
                if bits == 8:
                    index = blob[base + x]
                else:
                    byte = blob[base + (x >> 1)]
                    index = (byte >> 4) if x % 2 == 0 else (byte & 0x0F)
                b, g, r, _ = palette[index]
                a = 0 if transparent else 255
            px[x, y] = (r, g, b, a)
    return img


def decode(blob):
    if blob.startswith(PNG_SIGNATURE):
        return Image.open(io.BytesIO(blob)).convert("RGBA")
    return decode_dib(blob)


def decode_all(data):
    _, entries = parse_directory(data)
    return [decode(image_bytes(data, e)) for e in entries]
