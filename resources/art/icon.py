"""Draws resources/program.ico: eleven images of the leaping sabre-toothed cat.

Usage: icon.py OUTPUT.ico [PREVIEW_DIR]
With PREVIEW_DIR, each image is also saved there as a PNG, as decoded back
from its own bytes' palette and mask, for looking at.
"""
import os
import sys

from PIL import Image, ImageEnhance, ImageFilter

from ico_format import dib_4bit, dib_8bit, dib_32bit, ico_file, png_rgba
from icon_cat import draw_cat

# (size, bits, stored as PNG) in directory order.
LAYOUT = [(48, 4, False), (32, 4, False), (16, 4, False),
          (48, 8, False), (32, 8, False), (16, 8, False),
          (256, 32, True), (128, 32, False), (48, 32, False), (32, 32, False), (16, 32, False)]


def reduce(master, size):
    """The master scaled down with premultiplied alpha (no dark fringes);
    the small sizes are sharpened a little so the fangs and eyes stay crisp."""
    small = master.convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")
    if size <= 48:
        r, g, b, a = small.split()
        rgb = Image.merge("RGB", (r, g, b)).filter(ImageFilter.UnsharpMask(radius=1, percent=60, threshold=2))
        small = Image.merge("RGBA", (*rgb.split(), a))
    return small


def vivid(img):
    """Stronger colour for the 16-colour images: the fur then dithers into
    red and yellow, which reads as orange, rather than olive and grey."""
    r, g, b, a = img.split()
    rgb = ImageEnhance.Color(Image.merge("RGB", (r, g, b))).enhance(1.8)
    rgb = ImageEnhance.Contrast(rgb).enhance(1.15)
    return Image.merge("RGBA", (*rgb.split(), a))


def encode(img, bits, as_png):
    if as_png:
        return png_rgba(img)
    if bits == 4:
        return dib_4bit(vivid(img))
    return {8: dib_8bit, 32: dib_32bit}[bits](img)


def build(master):
    images = []
    for size, bits, as_png in LAYOUT:
        img = reduce(master, size)
        colour_count = 16 if bits == 4 else 0
        images.append((size, size, colour_count, bits, encode(img, bits, as_png)))
    return images


def main(out, preview_dir=None):
    images = build(draw_cat())
    with open(out, "wb") as f:
        f.write(ico_file(images))
    if preview_dir:
        write_previews(out, preview_dir)


def write_previews(ico_path, preview_dir):
    """Each image of the written file, decoded by PIL's reader, on a grey card."""
    os.makedirs(preview_dir, exist_ok=True)
    from ico_read import decode_all
    for k, img in enumerate(decode_all(open(ico_path, "rb").read()), start=1):
        card = Image.new("RGBA", img.size, (150, 150, 150, 255))
        card.alpha_composite(img)
        scale = max(1, 256 // img.size[0])
        card = card.resize((img.size[0] * scale, img.size[1] * scale), Image.NEAREST)
        card.save(os.path.join(preview_dir, "icon_%02d_%dpx.png" % (k, img.size[0])))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
