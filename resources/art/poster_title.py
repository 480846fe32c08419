"""The yellow-and-orange band across the poster's foot and the "CF" lettering on it."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import cubic_bezier, horizontal_gradient, metal

GOLD = [(0.0, (70, 30, 0)), (0.3, (170, 90, 10)), (0.5, (235, 170, 40)),
        (0.7, (255, 225, 120)), (0.85, (255, 250, 210)), (1.0, (255, 255, 255))]


def _band_mask(size, y_left, y_right, thickness, bow):
    """A swoosh: a curved strip from the left edge to the right, fatter in the middle."""
    w, h = size
    top = cubic_bezier((-w * 0.05, y_left), (w * 0.3, y_left - bow), (w * 0.7, y_right - bow * 0.2),
                       (w * 1.05, y_right), 48)
    pts = []
    for i, (x, y) in enumerate(top):
        t = i / (len(top) - 1)
        pts.append((x, y + thickness * (0.35 + 0.65 * math.sin(math.pi * t))))
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).polygon(top + pts[::-1], fill=255)
    return mask


def band(img):
    """Two sweeping ribbons, orange under yellow, with a bright leading edge."""
    w, h = img.size
    orange = _band_mask(img.size, h * 0.93, h * 0.80, h * 0.09, h * 0.02)
    yellow = _band_mask(img.size, h * 0.905, h * 0.775, h * 0.05, h * 0.02)
    below = _band_mask(img.size, h * 0.97, h * 0.84, h * 0.4, h * 0.02)
    img.paste(horizontal_gradient(img.size, [(0.0, (70, 12, 0)), (1.0, (120, 30, 0))]), (0, 0),
              below.filter(ImageFilter.GaussianBlur(w * 0.01)))
    shadow = orange.filter(ImageFilter.GaussianBlur(w * 0.02))
    img.paste((0, 0, 0), (0, 0), shadow.point([int(i * 0.7) for i in range(256)]))
    img.paste(horizontal_gradient(img.size, [(0.0, (200, 60, 0)), (0.6, (240, 110, 10)), (1.0, (255, 150, 20))]),
              (0, 0), orange)
    img.paste(horizontal_gradient(img.size, [(0.0, (255, 200, 0)), (0.5, (255, 230, 40)), (1.0, (255, 245, 120))]),
              (0, 0), yellow)
    edge = ImageChops.subtract(yellow, ImageChops.offset(yellow, 0, int(h * 0.004)))
    img.paste((255, 255, 220), (0, 0), edge)
    return img


def _letter_c(d, x, y, s, slant):
    """A heavy block C, s high, top-left at (x, y), sheared by slant."""
    def P(u, v):
        return (x + u * s + (1 - v) * slant * s, y + v * s)
    outer = [P(0.1, 0), P(0.78, 0), P(0.72, 0.24), P(0.3, 0.24), P(0.24, 0.76),
             P(0.66, 0.76), P(0.6, 1.0), P(-0.08, 1.0), P(-0.15, 0.82), P(0.0, 0.12)]
    d.polygon(outer, fill=255)


def _letter_f(d, x, y, s, slant):
    def P(u, v):
        return (x + u * s + (1 - v) * slant * s, y + v * s)
    shape = [P(0.08, 0), P(0.8, 0), P(0.74, 0.23), P(0.3, 0.23), P(0.28, 0.4), P(0.64, 0.4),
             P(0.59, 0.6), P(0.25, 0.6), P(0.2, 1.0), P(-0.08, 1.0)]
    d.polygon(shape, fill=255)


def _mark_strokes(d, x, y, s):
    """A speed mark: three slanted bars trailing the letters."""
    for k in range(3):
        off = k * s * 0.14
        d.polygon([(x + off, y), (x + off + s * 0.55, y), (x + off + s * 0.5, y + s * 0.07),
                   (x + off - s * 0.05, y + s * 0.07)], fill=255)
        y += s * 0.12


def title(img):
    """Golden "CF" letters with a dark rim, resting on the band."""
    w, h = img.size
    s = h * 0.14
    x, y = w * 0.10, h * 0.745
    mask = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(mask)
    _letter_c(d, x, y, s, 0.22)
    _letter_f(d, x + s * 0.95, y, s, 0.22)
    bars = Image.new("L", img.size, 0)
    _mark_strokes(ImageDraw.Draw(bars), x + s * 1.95, y + s * 0.22, s)
    rim = mask.filter(ImageFilter.MaxFilter(int(s * 0.08) | 1))
    glow = rim.filter(ImageFilter.GaussianBlur(s * 0.12))
    img.paste((0, 0, 0), (0, 0), glow)
    img.paste((60, 10, 0), (0, 0), rim)
    img.paste((120, 20, 0), (0, 0), bars.filter(ImageFilter.MaxFilter(5)))
    img.paste((255, 220, 60), (0, 0), bars)
    gold = metal(mask, GOLD, light=(-1, -1), bevel=s * 0.05, gain=7.0)
    img.paste(gold, (0, 0), gold)
    return img
