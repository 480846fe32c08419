"""Draws resources/weapon.jpg: a golden dragon axe with red accents among sparks.

Usage: weapon.py OUTPUT.jpg
"""
import math
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import (add_glow, colourize, cubic_bezier, directional_light, fractal_noise,
                    rng, save_baseline_jpeg, scale_mask, spot_mask)

SIZE = (540, 242)
SUPER = 2
SEED = 2042
TILT = 5.0                       # degrees the axe rises to the right

GOLD = [(0.0, (30, 12, 0)), (0.2, (90, 45, 5)), (0.4, (170, 105, 20)), (0.55, (225, 165, 45)),
        (0.7, (250, 210, 90)), (0.85, (255, 240, 170)), (1.0, (255, 255, 255))]
BRONZE = [(0.0, (30, 12, 0)), (0.3, (95, 50, 10)), (0.55, (170, 110, 30)), (0.8, (230, 180, 80)),
          (1.0, (255, 240, 190))]
LACQUER = [(0.0, (40, 0, 0)), (0.35, (120, 5, 5)), (0.6, (200, 20, 15)), (0.85, (255, 90, 70)),
           (1.0, (255, 210, 200))]

# The axe is drawn flat along a horizontal haft in its own canvas, then tilted.
AXE_CANVAS = (1200, 520)
AXIS = 260                       # the haft's centre line in the canvas
AXE_SCALE = 0.84                 # the drawn canvas is reduced by this to fit the picture


def shaded(mask, stops, grooves=None, bevel=6, gain=5.0, env=None, env_mix=0.45):
    """A metal part: bevelled, lit from the top left, optional engraved grooves
    and a reflected environment, coloured through a ramp, with a dark rim
    that keeps neighbouring parts apart. Returns RGBA."""
    height = mask.filter(ImageFilter.GaussianBlur(bevel))
    if grooves is not None:
        height = ImageChops.subtract(height, scale_mask(grooves.filter(ImageFilter.GaussianBlur(1.2)), 0.55))
    shade = directional_light(height, -1, -1, gain)
    if env is not None:
        shade = Image.blend(shade, env, env_mix)
    # The inner rim falls into shadow, as a rounded edge turns away from the light.
    rim = ImageChops.subtract(mask, mask.filter(ImageFilter.MinFilter(5)))
    shade = ImageChops.subtract(shade, scale_mask(rim.filter(ImageFilter.GaussianBlur(1.5)), 0.5))
    rgb = colourize(shade, stops)
    outline = mask.filter(ImageFilter.MaxFilter(5))
    out = Image.new("RGBA", mask.size, (25, 8, 0, 0))
    out.putalpha(outline)
    rgb.putalpha(mask)
    out.alpha_composite(rgb)
    return out


def env_bands(size, angle, levels, box=None):
    """A reflected environment for flat polished faces: bands of brightness
    (levels, evenly spaced 0..255 values) running across the face at angle
    degrees, spread over box (left, top, right, bottom) or the whole image."""
    left, top, right, bottom = box or (0, 0, size[0], size[1])
    w, h = int(right - left), int(bottom - top)
    n = len(levels) - 1
    lut = []
    for i in range(256):
        t = i / 255 * n
        k = min(n - 1, int(t))
        lut.append(int(levels[k] + (levels[k + 1] - levels[k]) * (t - k)))
    side = int(math.hypot(w, h)) + 2
    grad = Image.linear_gradient("L").resize((side, side), Image.BICUBIC).point(lut)
    grad = grad.rotate(angle, resample=Image.BICUBIC)
    cl, ct = (side - w) // 2, (side - h) // 2
    out = Image.new("L", size, 128)
    out.paste(grad.crop((cl, ct, cl + w, ct + h)), (int(left), int(top)))
    return out


def env_band(size, centre, spread, bright_at=0.35):
    """The reflection on a round bar lying along the shaft: brightness changes
    sharply with the surface's facing, which makes it look polished."""
    w, h = size
    col = Image.new("L", (1, h))
    px = col.load()
    for y in range(h):
        t = (y - centre) / spread
        v = 0.5 + 0.5 * math.cos(max(-math.pi, min(math.pi, (t + bright_at) * 2.4)))
        px[0, y] = int(60 + 180 * v)
    return col.resize(size, Image.NEAREST)


def haft(canvas):
    """The long shaft: bronze with gold collars and a red-wrapped grip."""
    w, h = AXE_CANVAS
    mask = Image.new("L", AXE_CANVAS, 0)
    d = ImageDraw.Draw(mask)
    d.rounded_rectangle((70, AXIS - 15, 960, AXIS + 15), radius=14, fill=255)
    grooves = Image.new("L", AXE_CANVAS, 0)
    gd = ImageDraw.Draw(grooves)
    for u in range(430, 740, 22):            # dragon scales along the upper shaft
        gd.arc((u - 14, AXIS - 18, u + 14, AXIS + 10), 20, 160, fill=255, width=3)
        gd.arc((u - 3, AXIS - 6, u + 25, AXIS + 22), 20, 160, fill=255, width=3)
    part = shaded(mask, BRONZE, grooves, bevel=5, gain=5.0, env=env_band(AXE_CANVAS, AXIS, 16))
    canvas.alpha_composite(part)
    grip(canvas)
    for u, wdt in ((300, 24), (410, 18), (760, 18)):
        collar(canvas, u, wdt, 24)


def grip(canvas):
    """Red leather wound round the lower shaft, with a gold rim between windings."""
    mask = Image.new("L", AXE_CANVAS, 0)
    d = ImageDraw.Draw(mask)
    grooves = Image.new("L", AXE_CANVAS, 0)
    gd = ImageDraw.Draw(grooves)
    d.rectangle((110, AXIS - 18, 290, AXIS + 18), fill=255)
    for u in range(110, 300, 16):
        gd.line([(u, AXIS + 20), (u + 12, AXIS - 20)], fill=255, width=4)
    part = shaded(mask, LACQUER, grooves, bevel=5, gain=6.0, env=env_band(AXE_CANVAS, AXIS, 18), env_mix=0.4)
    canvas.alpha_composite(part)


def collar(canvas, u, width, radius):
    """A gold ring round the shaft."""
    mask = Image.new("L", AXE_CANVAS, 0)
    ImageDraw.Draw(mask).rounded_rectangle((u - width / 2, AXIS - radius, u + width / 2, AXIS + radius),
                                           radius=6, fill=255)
    canvas.alpha_composite(shaded(mask, GOLD, bevel=4, gain=6.0, env=env_band(AXE_CANVAS, AXIS, radius)))


def pommel(canvas):
    """A spiked gold knob at the foot of the shaft with a red gem."""
    mask = Image.new("L", AXE_CANVAS, 0)
    d = ImageDraw.Draw(mask)
    cx, cy = 78, AXIS
    d.ellipse((cx - 32, cy - 30, cx + 32, cy + 30), fill=255)
    d.polygon([(cx - 20, cy - 12), (cx - 78, cy), (cx - 20, cy + 12)], fill=255)
    d.polygon([(cx - 12, cy - 22), (cx - 42, cy - 56), (cx + 2, cy - 28)], fill=255)
    d.polygon([(cx - 12, cy + 22), (cx - 42, cy + 56), (cx + 2, cy + 28)], fill=255)
    canvas.alpha_composite(shaded(mask, GOLD, bevel=6, gain=6.0, env=env_band(AXE_CANVAS, AXIS, 40)))
    gem(canvas, (cx + 2, cy), 14)


def gem(canvas, centre, r):
    """A faceted red stone with a glint."""
    mask = spot_mask(AXE_CANVAS, centre, r, 0)
    part = shaded(mask, LACQUER, bevel=r * 0.5, gain=9.0)
    canvas.alpha_composite(part)
    glint = spot_mask(AXE_CANVAS, (centre[0] - r * 0.35, centre[1] - r * 0.35), r * 0.25, r * 0.1)
    white = Image.new("RGBA", AXE_CANVAS, (255, 255, 255, 255))
    white.putalpha(glint)
    canvas.alpha_composite(white)


def _blade_outline(sign):
    """One crescent bit of the double axe, above (sign -1) or below (sign +1) the shaft."""
    neck_l, neck_r, root = 760, 860, AXIS + sign * 26
    tip_l = (575, AXIS + sign * 222)
    tip_r = (1010, AXIS + sign * 228)
    inner_l = cubic_bezier((neck_l, root), (745, AXIS + sign * 110), (680, AXIS + sign * 150), tip_l, 24)
    edge = cubic_bezier(tip_l, (680, AXIS + sign * 250), (900, AXIS + sign * 255), tip_r, 32)
    inner_r = cubic_bezier(tip_r, (910, AXIS + sign * 160), (870, AXIS + sign * 110), (neck_r, root), 24)
    return inner_l + edge[1:] + inner_r[1:], edge


def blades(canvas):
    """Two crescent bits: polished gold with a bright ground edge and red inlay."""
    for sign in (-1, 1):
        outline, edge = _blade_outline(sign)
        mask = Image.new("L", AXE_CANVAS, 0)
        ImageDraw.Draw(mask).polygon(outline, fill=255)
        grooves = Image.new("L", AXE_CANVAS, 0)
        gd = ImageDraw.Draw(grooves)
        inset = [(x, AXIS + (y - AXIS) * 0.82) for x, y in edge]
        gd.line(inset, fill=255, width=4)
        _blade_scrolls(gd, sign)
        ys = [y for _, y in outline]
        box = (570, min(ys), 1015, max(ys))
        levels = [60, 150, 250, 200, 90, 50, 130, 230, 255, 170]
        angle = (0 if sign < 0 else 180) + 15      # bands run from the edge to the root
        env = env_bands(AXE_CANVAS, angle, levels, box)
        canvas.alpha_composite(shaded(mask, GOLD, grooves, bevel=10, gain=4.0, env=env, env_mix=0.7))
        _edge_shine(canvas, edge, sign)
        _red_inlay(canvas, edge, mask.filter(ImageFilter.MinFilter(9)))


def _blade_scrolls(gd, sign):
    """Engraved dragon-scale scrolls near the blade's root."""
    for k in range(5):
        cx = 720 + k * 40
        cy = AXIS + sign * (95 + (k % 2) * 22)
        gd.arc((cx - 22, cy - 22, cx + 22, cy + 22), 200 if sign < 0 else 20, 340 if sign < 0 else 160,
               fill=255, width=3)


def _edge_shine(canvas, edge, sign):
    """The whetted cutting edge, almost white."""
    band = Image.new("L", AXE_CANVAS, 0)
    inner = [(x, AXIS + (y - AXIS) * 0.93) for x, y in edge]
    ImageDraw.Draw(band).polygon(edge + inner[::-1], fill=255)
    band = band.filter(ImageFilter.GaussianBlur(2))
    shine = Image.new("RGBA", AXE_CANVAS, (255, 250, 225, 255))
    shine.putalpha(scale_mask(band, 0.85))
    canvas.alpha_composite(shine)


def _red_inlay(canvas, edge, inside):
    """A red enamel stripe following the edge, kept within the blade (inside)."""
    mask = Image.new("L", AXE_CANVAS, 0)
    outer = [(x, AXIS + (y - AXIS) * 0.78) for x, y in edge]
    inner = [(x, AXIS + (y - AXIS) * 0.7) for x, y in edge]
    ImageDraw.Draw(mask).polygon(outer + inner[::-1], fill=255)
    mask = ImageChops.multiply(mask, inside)
    canvas.alpha_composite(shaded(mask, LACQUER, bevel=2, gain=6.0))


def spear_tip(canvas):
    """A leaf-shaped spike coming out of the dragon's jaws."""
    mask = Image.new("L", AXE_CANVAS, 0)
    ImageDraw.Draw(mask).polygon([(880, AXIS - 16), (1010, AXIS - 30), (1140, AXIS), (1010, AXIS + 30),
                                  (880, AXIS + 16)], fill=255)
    grooves = Image.new("L", AXE_CANVAS, 0)
    ImageDraw.Draw(grooves).line([(900, AXIS), (1120, AXIS)], fill=255, width=3)
    canvas.alpha_composite(shaded(mask, GOLD, grooves, bevel=6, gain=5.0, env=env_band(AXE_CANVAS, AXIS, 30),
                                  env_mix=0.5))


def dragon_head(canvas):
    """A gold dragon's head clasping the blades, facing along the shaft, jaws
    open round the spike, antler horns and red whiskers streaming back."""
    ox, oy = 790, AXIS
    P = lambda pts: [(ox + u, oy + v) for u, v in pts]
    whiskers(canvas, ox, oy)
    mane(canvas, ox, oy)
    horns = Image.new("L", AXE_CANVAS, 0)
    hd = ImageDraw.Draw(horns)
    for dv, length, tine in ((-78, 180, 0.55), (-62, 140, 0.5)):
        hd.polygon(P([(-5, dv - 10), (-length * tine, dv - 36), (-length * tine - 10, dv - 70),
                      (-length * tine + 14, dv - 44), (-length, dv - 58), (-length + 40, dv - 30),
                      (-20, dv + 14)]), fill=255)
    env = env_bands(AXE_CANVAS, -10, [60, 200, 120, 240, 90])
    canvas.alpha_composite(shaded(horns, GOLD, bevel=4, gain=6.0, env=env, env_mix=0.5))
    mask = Image.new("L", AXE_CANVAS, 0)
    d = ImageDraw.Draw(mask)
    d.polygon(P([(-85, -50), (-40, -82), (20, -94), (52, -80), (78, -70), (118, -66), (146, -80),
                 (170, -62), (162, -40), (132, -30), (60, -20), (20, -6), (-85, 14)]), fill=255)
    d.polygon(P([(60, -20), (104, 6), (146, 18), (152, 34), (112, 46), (40, 50), (-30, 54), (-85, 34),
                 (-85, 0)]), fill=255)
    grooves = Image.new("L", AXE_CANVAS, 0)
    gd = ImageDraw.Draw(grooves)
    gd.line(P([(88, -70), (40, -82), (-20, -70)]), fill=255, width=4)          # brow
    gd.line(P([(60, -20), (10, -28), (-50, -10)]), fill=255, width=3)          # cheek
    gd.ellipse((ox + 140, oy - 70, ox + 152, oy - 60), fill=255)               # nostril
    for k in range(5):                                                          # jaw scales
        gd.arc((ox - 60 + k * 22, oy + 14, ox - 36 + k * 22, oy + 42), 0, 180, fill=255, width=3)
    canvas.alpha_composite(shaded(mask, GOLD, grooves, bevel=8, gain=5.0, env=env, env_mix=0.45))
    teeth(canvas, ox, oy)
    eye(canvas, (ox + 62, oy - 58))


def whiskers(canvas, ox, oy):
    """Long red whiskers curling back from the snout, and a red beard."""
    mask = Image.new("L", AXE_CANVAS, 0)
    d = ImageDraw.Draw(mask)
    for pts, width in ((((ox + 150, oy - 48), (ox + 120, oy + 60), (ox + 20, oy + 110), (ox - 90, oy + 80)), 9),
                       (((ox + 160, oy - 62), (ox + 120, oy - 150), (ox + 10, oy - 150), (ox - 70, oy - 120)), 8)):
        d.line(cubic_bezier(*pts, steps=40), fill=255, width=width, joint="curve")
    for k in range(4):
        x = ox + 20 + k * 26
        d.polygon([(x - 14, oy + 44), (x + 10, oy + 44), (x - 10, oy + 84 - k * 6)], fill=255)
    canvas.alpha_composite(shaded(mask, LACQUER, bevel=2, gain=6.0))


def dragon_body(canvas):
    """The dragon's scaly body winding round the shaft towards the pommel."""
    start, end = 330, 760
    centre, upper, lower = [], [], []
    for i in range(121):
        u = start + (end - start) * i / 120
        t = (u - start) / (end - start)
        v = AXIS + 26 * math.sin(2 * math.pi * (u - start) / 140) * (0.5 + 0.5 * t)
        half = 4 + 13 * t ** 0.6
        centre.append((u, v))
        upper.append((u, v - half))
        lower.append((u, v + half))
    mask = Image.new("L", AXE_CANVAS, 0)
    ImageDraw.Draw(mask).polygon(upper + lower[::-1], fill=255)
    grooves = Image.new("L", AXE_CANVAS, 0)
    gd = ImageDraw.Draw(grooves)
    for k in range(8, 120, 5):
        u, v = centre[k]
        r = 3 + 6 * (k / 120)
        gd.arc((u - r, v - r, u + r, v + r), 300, 60, fill=255, width=2)
    spines = Image.new("L", AXE_CANVAS, 0)
    sd = ImageDraw.Draw(spines)
    for k in range(10, 118, 9):
        (u, v), (u2, v2) = upper[k], upper[k + 3]
        sd.polygon([(u, v + 2), (u2 + 6, v2 - 12 - k * 0.06), (u2, v2 + 2)], fill=255)
    canvas.alpha_composite(shaded(spines, LACQUER, bevel=2, gain=6.0))
    canvas.alpha_composite(shaded(mask, GOLD, grooves, bevel=4, gain=6.0,
                                  env=env_band(AXE_CANVAS, AXIS, 30), env_mix=0.4))


def mane(canvas, ox, oy):
    """Red flame-like mane streaming back from the head."""
    mask = Image.new("L", AXE_CANVAS, 0)
    d = ImageDraw.Draw(mask)
    for k, (dv, length) in enumerate(((-40, 120), (-10, 150), (25, 130), (50, 100))):
        base = (ox - 70, oy + dv)
        d.polygon([(base[0], base[1] - 18), (base[0] - length, base[1] - 10 + (k - 1.5) * 14),
                   (base[0] - length * 0.55, base[1] + 4), (base[0], base[1] + 18)], fill=255)
    canvas.alpha_composite(shaded(mask, LACQUER, bevel=4, gain=5.0))


def teeth(canvas, ox, oy):
    """Fangs in the open jaws."""
    d = ImageDraw.Draw(canvas)
    ivory = (255, 244, 210, 255)
    for u, length in ((72, 14), (96, 16), (120, 18), (142, 26)):
        top = oy - 20 - (u - 60) * 0.12
        d.polygon([(ox + u - 6, top), (ox + u + 2, top + length), (ox + u + 7, top - 1)], fill=ivory)
    for u, length in ((96, 12), (118, 14), (140, 20)):
        base = oy + 6 + (u - 100) * 0.28
        d.polygon([(ox + u - 6, base), (ox + u, base - length), (ox + u + 6, base)], fill=ivory)


def eye(canvas, centre):
    """A glowing red eye."""
    glow = spot_mask(AXE_CANVAS, centre, 14, 8)
    red = Image.new("RGBA", AXE_CANVAS, (255, 40, 10, 255))
    red.putalpha(glow)
    canvas.alpha_composite(red)
    gem(canvas, centre, 8)


def draw_axe():
    canvas = Image.new("RGBA", AXE_CANVAS, (0, 0, 0, 0))
    haft(canvas)
    dragon_body(canvas)
    blades(canvas)
    spear_tip(canvas)
    dragon_head(canvas)
    pommel(canvas)
    canvas = canvas.rotate(TILT, resample=Image.BICUBIC, expand=False)
    w, h = canvas.size
    return canvas.resize((int(w * AXE_SCALE), int(h * AXE_SCALE)), Image.LANCZOS)


def background(size, rnd):
    """Near-black with a deep red heart and faint drifting smoke."""
    w, h = size
    img = Image.new("RGB", size, (6, 3, 5))
    img = add_glow(img, spot_mask(size, (w * 0.62, h * 0.5), w * 0.3, w * 0.2), (70, 16, 6), 0, 1.0)
    smoke = fractal_noise(size, (8, 4), 5, rnd, 0.6)
    smoke = smoke.point([max(0, int((i - 120) * 0.6)) for i in range(256)])
    return add_glow(img, smoke, (80, 40, 30), 0, 0.6)


def sparks(img, rnd, count):
    """Glowing sparks: specks, some drawn out into short streaks, each with a halo."""
    w, h = img.size
    core = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(core)
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.choice((1.5, 2.0, 2.5, 3.5, 5.0))
        if rnd.random() < 0.35:
            a = rnd.uniform(-0.6, 0.6) + (math.pi if rnd.random() < 0.5 else 0)
            length = rnd.uniform(10, 40)
            d.line([(x, y), (x + length * math.cos(a), y - length * abs(math.sin(a)))],
                   fill=rnd.randint(120, 220), width=max(1, int(r * 0.7)))
        d.ellipse((x - r, y - r, x + r, y + r), fill=rnd.randint(180, 255))
    img = add_glow(img, core, (255, 90, 10), 10, 2.0)
    img = add_glow(img, core, (255, 170, 50), 3, 1.5)
    return add_glow(img, core, (255, 240, 180), 0, 1.0)


def draw_weapon():
    rnd = rng(SEED)
    size = (SIZE[0] * SUPER, SIZE[1] * SUPER)
    img = background(size, rnd)
    img = sparks(img, rnd, 110)
    axe = draw_axe()
    ox = (size[0] - axe.size[0]) // 2 + 10
    oy = (size[1] - axe.size[1]) // 2
    halo = Image.new("L", size, 0)
    halo.paste(axe.getchannel("A"), (ox, oy))
    img = add_glow(img, halo, (255, 150, 40), 24, 0.55)
    img.paste(axe, (ox, oy), axe)
    img = sparks(img, rnd, 30)
    return img.resize(SIZE, Image.LANCZOS)


def main(out):
    save_baseline_jpeg(draw_weapon(), out, quality=85)


if __name__ == "__main__":
    main(sys.argv[1])
