"""Small drawing helpers shared by the picture scripts (PIL only, no numpy).

Everything random goes through a seeded random.Random, so every run draws
the same pixels.
"""
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter


def rng(seed):
    return random.Random(seed)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blend two RGB tuples; t = 0 gives c1."""
    t = max(0.0, min(1.0, t))
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def ramp(stops, t):
    """Colour at t in a list of (position, colour) stops sorted by position."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def colourize(grey, stops):
    """Map an L image through a colour ramp (stops over 0..1) to RGB."""
    table = [ramp(stops, i / 255.0) for i in range(256)]
    bands = [grey.point([c[k] for c in table]) for k in range(3)]
    return Image.merge("RGB", bands)


def vertical_gradient(size, stops):
    w, h = size
    column = Image.new("RGB", (1, h))
    px = column.load()
    for y in range(h):
        px[0, y] = ramp(stops, y / max(1, h - 1))
    return column.resize((w, h), Image.NEAREST)


def horizontal_gradient(size, stops):
    w, h = size
    row = Image.new("RGB", (w, 1))
    px = row.load()
    for x in range(w):
        px[x, 0] = ramp(stops, x / max(1, w - 1))
    return row.resize((w, h), Image.NEAREST)


def value_noise(size, cells, rnd):
    """Smooth noise: a random grid of cells[0] x cells[1] values, bicubically enlarged."""
    cw, ch = cells
    grid = Image.frombytes("L", (cw, ch), rnd.randbytes(cw * ch))
    return grid.resize(size, Image.BICUBIC)


def fractal_noise(size, base_cells, octaves, rnd, persistence=0.5):
    """Sum of value-noise octaves, each twice as fine as the last (L image)."""
    result = value_noise(size, base_cells, rnd)
    weight_total = 1.0
    amp = 1.0
    cw, ch = base_cells
    for _ in range(1, octaves):
        cw, ch = cw * 2, ch * 2
        amp *= persistence
        layer = value_noise(size, (cw, ch), rnd)
        weight_total += amp
        result = Image.blend(result, layer, amp / weight_total)
    return result


def grain(size, rnd, blur=0.0):
    """Per-pixel white noise (L image), optionally softened."""
    w, h = size
    img = Image.frombytes("L", (w, h), rnd.randbytes(w * h))
    if blur:
        img = img.filter(ImageFilter.GaussianBlur(blur))
    return img


def contrast_curve(grey, low, high):
    """Stretch an L image so that low..high becomes 0..255 (clamped)."""
    span = max(1, high - low)
    return grey.point([max(0, min(255, int((i - low) * 255 / span))) for i in range(256)])


def scale_mask(mask, factor):
    """Multiply an L image by a constant factor in 0..1."""
    return mask.point([int(i * factor) for i in range(256)])


def paste_colour(base, colour, mask):
    """Paint a flat colour onto an RGB(A) image through an L mask."""
    layer = Image.new(base.mode, base.size, colour if base.mode == "RGB" else colour + (255,))
    base.paste(layer, (0, 0), mask)


def add_glow(base, mask, colour, blur, strength=1.0):
    """Additive light: the mask blurred, tinted with colour, added to base (RGB)."""
    soft = mask.filter(ImageFilter.GaussianBlur(blur)) if blur else mask
    if strength != 1.0:
        soft = soft.point([min(255, int(i * strength)) for i in range(256)])
    tint = Image.new("RGB", base.size, colour)
    light = ImageChops.multiply(tint, Image.merge("RGB", (soft, soft, soft)))
    return ImageChops.add(base, light)


def screen_glow(base, mask, colour, blur, strength=1.0):
    """Like add_glow, with screen blending (softer on bright areas)."""
    soft = mask.filter(ImageFilter.GaussianBlur(blur)) if blur else mask
    if strength != 1.0:
        soft = soft.point([min(255, int(i * strength)) for i in range(256)])
    tint = Image.new("RGB", base.size, colour)
    light = ImageChops.multiply(tint, Image.merge("RGB", (soft, soft, soft)))
    return ImageChops.screen(base, light)


def spot_mask(size, centre, radius, blur):
    """A soft round spot (L image) for glows."""
    mask = Image.new("L", size, 0)
    x, y = centre
    ImageDraw.Draw(mask).ellipse((x - radius, y - radius, x + radius, y + radius), fill=255)
    return mask.filter(ImageFilter.GaussianBlur(blur)) if blur else mask


def directional_light(height, dx, dy, gain=4.0):
    """Shade a height map (L) lit from direction (dx, dy): 128 is flat."""
    # A 3x3 derivative kernel towards the light; offset 128 keeps flat areas mid-grey.
    k = [0.0] * 9
    k[4] = 1.0
    k[(1 - int(round(dy))) * 3 + (1 - int(round(dx)))] = -1.0
    kernel = ImageFilter.Kernel((3, 3), [v * gain for v in k], scale=1, offset=128)
    return height.filter(kernel)


def metal(mask, stops, light=(-1, -1), bevel=6, gain=6.0):
    """A shaded metal surface inside mask: bevelled height map lit from light,
    mapped through the colour ramp. Returns an RGBA image."""
    height = mask.filter(ImageFilter.GaussianBlur(bevel))
    shade = directional_light(height, light[0], light[1], gain)
    rgb = colourize(shade, stops)
    rgb.putalpha(mask)
    return rgb


def thick_line(draw, points, width, fill):
    """A polyline with round joints and caps."""
    draw.line(points, fill=fill, width=int(width), joint="curve")
    r = width / 2.0
    for x, y in (points[0], points[-1]):
        draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def quad_bezier(p0, p1, p2, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = (1 - t) ** 2
        b = 2 * (1 - t) * t
        c = t * t
        pts.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return pts


def cubic_bezier(p0, p1, p2, p3, steps=32):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t * t
        d = t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def save_baseline_jpeg(img, path, quality):
    """Sequential (not progressive) JPEG with optimised Huffman tables, 4:2:0."""
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=True,
                            progressive=False, subsampling=2)
