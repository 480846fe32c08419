"""Writes icon images and files byte by byte in the standard ICO layout.

An ICO file is a 6-byte ICONDIR (reserved 0, type 1, count), one 16-byte
ICONDIRENTRY per image, then the images. Each image here is either a PNG
file or a DIB: a BITMAPINFOHEADER whose height counts the colour bitmap and
the 1-bit AND mask together, the colour table (for 4 and 8 bits), the colour
rows and the mask rows, all bottom-up and each row padded to 4 bytes.
"""
import io
import struct

from PIL import Image

# The standard 16-colour VGA palette, in index order.
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

ALPHA_CUT = 128                    # pixels less opaque than this are transparent in the AND mask


def row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def info_header(width, height, bits, image_bytes):
    """BITMAPINFOHEADER for an icon image: the height doubled for the mask."""
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, image_bytes, 0, 0, 0, 0)


def and_mask(rgba):
    """1 bit a pixel, set where the pixel is transparent; rows bottom-up."""
    w, h = rgba.size
    alpha = rgba.getchannel("A").load()
    stride = row_stride(w, 1)
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if alpha[x, y] < ALPHA_CUT:
                row[x >> 3] |= 0x80 >> (x & 7)
        out += row
    return bytes(out)


def opaque_rgb(rgba, background=(0, 0, 0)):
    """The colour of the opaque pixels, with transparent ones set to background."""
    rgb = Image.new("RGB", rgba.size, background)
    solid = rgba.getchannel("A").point(lambda a: 255 if a >= ALPHA_CUT else 0)
    rgb.paste(rgba.convert("RGB"), (0, 0), solid)
    return rgb, solid


def _as_indices(p_image):
    """The palette indices of a mode-P image as a plain L image."""
    return Image.frombytes("L", p_image.size, p_image.tobytes())


def _palette_quads(colours, count):
    out = bytearray()
    for i in range(count):
        r, g, b = colours[i] if i < len(colours) else (0, 0, 0)
        out += bytes((b, g, r, 0))
    return bytes(out)


def _indexed_rows(indices, w, h, bits):
    """Pack palette indices (a mode-P or L image) into bottom-up rows."""
    px = indices.load()
    stride = row_stride(w, bits)
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            v = px[x, y]
            if bits == 8:
                row[x] = v
            else:
                row[x >> 1] |= (v & 0x0F) << (0 if x & 1 else 4)
        out += row
    return bytes(out)


def dib_4bit(rgba):
    """16 colours: the VGA palette, Floyd-Steinberg dithered; transparent pixels black."""
    w, h = rgba.size
    rgb, solid = opaque_rgb(rgba)
    pal = Image.new("P", (1, 1))
    # Fill all 256 slots by repeating the 16 colours, so any slot chosen maps back by index % 16.
    pal.putpalette([c for i in range(256) for c in VGA16[i % 16]])
    dithered = rgb.quantize(palette=pal, dither=Image.Dither.FLOYDSTEINBERG)
    indices = _as_indices(dithered).point(lambda i: i % 16)
    indices.paste(0, (0, 0), solid.point(lambda a: 255 - a))
    pixels = _indexed_rows(indices, w, h, 4)
    mask = and_mask(rgba)
    return info_header(w, h, 4, len(pixels) + len(mask)) + _palette_quads(VGA16, 16) + pixels + mask


def dib_8bit(rgba):
    """256 colours: a palette made from the opaque pixels alone; the last entry
    is black, which the transparent pixels use."""
    w, h = rgba.size
    rgb, solid = opaque_rgb(rgba)
    colours = [c for c, a in zip(rgb.getdata(), solid.getdata()) if a]
    sample = Image.new("RGB", (max(1, len(colours)), 1))
    sample.putdata(colours or [(0, 0, 0)])
    pal_img = sample.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    flat = pal_img.getpalette()[:255 * 3]
    flat += [0] * (255 * 3 - len(flat))
    palette = [tuple(flat[i:i + 3]) for i in range(0, 255 * 3, 3)] + [(0, 0, 0)]
    lookup = Image.new("P", (1, 1))
    # Slot 255 repeats colour 0 for the lookup, so no opaque pixel maps onto the transparent black.
    lookup.putpalette([c for col in palette[:255] + [palette[0]] for c in col])
    indices = _as_indices(rgb.quantize(palette=lookup, dither=Image.Dither.NONE))
    indices = indices.point(lambda i: 0 if i == 255 else i)
    indices.paste(255, (0, 0), solid.point(lambda a: 255 - a))
    pixels = _indexed_rows(indices, w, h, 8)
    mask = and_mask(rgba)
    return info_header(w, h, 8, len(pixels) + len(mask)) + _palette_quads(palette, 256) + pixels + mask


def dib_32bit(rgba):
    """BGRA rows with real alpha, then the AND mask for readers that ignore alpha."""
    w, h = rgba.size
    r, g, b, a = rgba.split()
    bgra = Image.merge("RGBA", (b, g, r, a)).tobytes()
    stride = w * 4
    pixels = b"".join(bgra[y * stride:(y + 1) * stride] for y in range(h - 1, -1, -1))
    mask = and_mask(rgba)
    return info_header(w, h, 32, len(pixels) + len(mask)) + pixels + mask


def png_rgba(rgba):
    """The image as a PNG file, 8 bits per channel RGBA, no metadata."""
    buf = io.BytesIO()
    rgba.convert("RGBA").save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def ico_file(images):
    """Pack (width, height, colour_count_byte, bit_count, image_bytes) tuples into an ICO."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = bytearray()
    body = bytearray()
    for w, h, colours, bits, data in images:
        entries += struct.pack("<BBBBHHII", w & 0xFF, h & 0xFF, colours, 0, 1, bits, len(data), offset)
        body += data
        offset += len(data)
    return header + bytes(entries) + bytes(body)
