"""The burning street behind the soldiers: sky, buildings, road, fire and smoke."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import (add_glow, colourize, contrast_curve, fractal_noise, mix,
                    paste_colour, scale_mask, screen_glow, spot_mask, vertical_gradient)

HAZE = (170, 88, 42)
FIRE_RAMP = [(0.0, (40, 0, 0)), (0.25, (150, 20, 0)), (0.5, (235, 90, 10)),
             (0.72, (255, 170, 40)), (0.9, (255, 235, 140)), (1.0, (255, 255, 230))]


class Camera:
    """Pinhole camera looking down the street (+Z), ground at Y = 0."""

    def __init__(self, size, vanish, focal, eye_height):
        self.size = size
        self.vx, self.vy = vanish
        self.f = focal
        self.eye = eye_height

    def project(self, x, y, z):
        return (self.vx + self.f * x / z, self.vy - self.f * (y - self.eye) / z)

    def scale(self, z):
        """Pixels per metre at depth z."""
        return self.f / z


def fog(z):
    """How much the smoky haze veils something at depth z (0..1)."""
    return 1.0 - math.exp(-z / 38.0)


def sky(size, cam, rnd):
    w, h = size
    stops = [(0.0, (70, 30, 22)), (0.12, (130, 58, 30)),
             (cam.vy / h * 0.8, (225, 120, 50)), (cam.vy / h, (255, 215, 140)),
             (1.0, (255, 215, 140))]
    img = vertical_gradient(size, stops)
    img = add_glow(img, spot_mask(size, (cam.vx, cam.vy), w * 0.22, w * 0.18), (255, 150, 60), 0)
    return img


def billow_smoke(img, rnd, top, bottom, dark, lit, opacity, cells=(3, 5), threshold=(90, 200)):
    """Drifting smoke between the rows top and bottom, dark above and fire-lit below."""
    w, h = img.size
    noise = fractal_noise(img.size, cells, 5, rnd, 0.55)
    dens = contrast_curve(noise, threshold[0], threshold[1])
    band = Image.new("L", (1, h), 0)
    px = band.load()
    for y in range(h):
        if top <= y <= bottom:
            t = (y - top) / max(1, bottom - top)
            px[0, y] = int(255 * math.sin(math.pi * t) ** 0.7)
    band = band.resize(img.size, Image.NEAREST)
    mask = scale_mask(ImageChops.multiply(dens, band), opacity)
    colour = vertical_gradient(img.size, [(0.0, dark), (top / h, dark), (bottom / h, lit), (1.0, lit)])
    # Light from below brightens the smoke's denser undersides a little.
    shade = ImageChops.multiply(colour, Image.merge("RGB", [contrast_curve(noise, 40, 255)] * 3))
    shade = Image.blend(colour, shade, 0.45)
    img.paste(shade, (0, 0), mask)
    return img


def road(img, cam):
    """Asphalt, kerbs and lane marks, lit by the fire at the far end."""
    w, h = img.size
    draw = ImageDraw.Draw(img)
    for y in range(int(cam.vy), h):
        z = cam.f * cam.eye / max(1e-3, (y - cam.vy))
        col = mix((38, 28, 26), HAZE, fog(z) * 1.1)
        draw.line([(0, y), (w, y)], fill=col)
    # Pavements beside the road, a shade lighter.
    for side in (-1, 1):
        near, far = 1.6, 400.0
        poly = [cam.project(side * 5.2, 0, near), cam.project(side * 5.2, 0, far),
                cam.project(side * 7.0, 0, far), cam.project(side * 7.0, 0, near)]
        layer = Image.new("L", img.size, 0)
        ImageDraw.Draw(layer).polygon(poly, fill=40)
        img.paste((120, 80, 60), (0, 0), layer)
        kerb = [cam.project(side * 5.2, 0.15, near), cam.project(side * 5.2, 0.15, far),
                cam.project(side * 5.35, 0.15, far), cam.project(side * 5.35, 0.15, near)]
        draw.polygon(kerb, fill=(110, 70, 45))
    # Dashed centre line.
    z = 3.0
    while z < 200:
        seg = [cam.project(-0.12, 0, z), cam.project(0.12, 0, z),
               cam.project(0.12, 0, z + 2.5), cam.project(-0.12, 0, z + 2.5)]
        draw.polygon(seg, fill=mix((120, 100, 70), HAZE, fog(z)))
        z += 6.0
    return img


def _building_plan(rnd, side):
    """Blocks along one side of the street: (z_start, z_end, height, colour, jagged)."""
    plan = []
    z = 6.0
    palette = [(46, 34, 30), (56, 40, 32), (38, 32, 32), (64, 46, 36), (50, 40, 42)]
    while z < 140:
        length = rnd.uniform(7, 15)
        height = rnd.uniform(9, 26) if z < 60 else rnd.uniform(12, 30)
        plan.append((z, z + length, height, rnd.choice(palette), rnd.random() < 0.5))
        z += length + rnd.uniform(0.0, 2.0)
    return plan


def _roof_line(rnd, z0, z1, height, jagged):
    """Points (z, y) along a roof edge, broken where a shell has hit."""
    pts = []
    steps = 10
    for i in range(steps + 1):
        z = z0 + (z1 - z0) * i / steps
        drop = rnd.uniform(0, 3.5) if jagged and 0 < i < steps else 0.0
        pts.append((z, height - drop))
    return pts


def buildings(img, cam, rnd, lit_windows, solid):
    """Both rows of buildings, far to near, with windows; lit windows are marked
    in lit_windows (an L mask) for the fire glow."""
    draw = ImageDraw.Draw(img)
    glow = ImageDraw.Draw(lit_windows)
    body = ImageDraw.Draw(solid)
    street_x = 7.0
    blocks = []
    for side in (-1, 1):
        for b in _building_plan(rnd, side):
            blocks.append((side, b))
    blocks.sort(key=lambda sb: -sb[1][0])
    for side, (z0, z1, height, colour, jagged) in blocks:
        x = side * street_x
        near_col = mix(colour, HAZE, fog(z0))
        far_col = mix(colour, HAZE, fog(z1))
        roof = _roof_line(rnd, z0, z1, height, jagged)
        # The end wall facing the camera, in shadow against the glow.
        end = [cam.project(x, 0, z0), cam.project(x + side * 30, 0, z0),
               cam.project(x + side * 30, height, z0), cam.project(x, roof[0][1], z0)]
        draw.polygon(end, fill=mix(near_col, (20, 14, 14), 0.35))
        body.polygon(end, fill=255)
        # The wall along the street, shaded from near to far.
        wall = [cam.project(x, 0, z0)] + [cam.project(x, y, z) for z, y in roof] + [cam.project(x, 0, z1)]
        draw.polygon(wall, fill=mix(near_col, far_col, 0.5))
        body.polygon(wall, fill=255)
        _wall_windows(draw, glow, cam, rnd, x, z0, z1, height, near_col)
        _end_windows(draw, glow, cam, rnd, x, side, z0, height, near_col)
        # A bright edge where the fire light catches the corner.
        draw.line([cam.project(x, 0, z0), cam.project(x, roof[0][1], z0)],
                  fill=mix(near_col, (255, 160, 80), 0.35), width=max(1, int(cam.scale(z0) * 0.12)))
    return img


def _window_colour(rnd, base):
    roll = rnd.random()
    if roll < 0.2:
        return (255, rnd.randint(100, 150), 30), True
    return mix(base, (10, 8, 8), 0.6), False


def _wall_windows(draw, glow, cam, rnd, x, z0, z1, height, base):
    y = 2.6
    while y + 1.6 < height - 1.0:
        z = z0 + 1.0
        while z + 1.4 < z1 - 0.6:
            col, lit = _window_colour(rnd, base)
            quad = [cam.project(x, y, z), cam.project(x, y, z + 1.4),
                    cam.project(x, y + 1.8, z + 1.4), cam.project(x, y + 1.8, z)]
            sill = [cam.project(x, y - 0.25, z - 0.1), cam.project(x, y - 0.25, z + 1.5),
                    cam.project(x, y, z + 1.5), cam.project(x, y, z - 0.1)]
            draw.polygon(sill, fill=mix(base, (200, 150, 110), 0.25))
            draw.polygon(quad, fill=col)
            if lit:
                glow.polygon(quad, fill=165)
                _mullions(draw, glow, quad, cam.scale(z) * 0.12, mix(base, (10, 8, 8), 0.5))
                if z < 45:
                    _window_tongues(glow, cam, rnd, x, y, z)
            z += 3.0
        y += 3.4


def _mullions(draw, glow, quad, width, col):
    """The dark cross of a window frame (quad: bottom corners, then top corners)."""
    mid = lambda a, b, t: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    q0, q1, q2, q3 = quad
    width = max(1, int(width))
    for line in ([mid(q0, q1, 0.5), mid(q3, q2, 0.5)], [mid(q0, q3, 0.6), mid(q1, q2, 0.6)]):
        draw.line(line, fill=col, width=width)
        glow.line(line, fill=0, width=width)


def _window_tongues(glow, cam, rnd, x, y, z):
    """Flames leaning out of a burning window and up the wall."""
    for k in range(3):
        zc = z + 0.3 + 0.4 * k
        top = y + 1.8 + rnd.uniform(0.6, 2.0)
        pts = [cam.project(x, y + 1.2, zc - 0.35), cam.project(x, top, zc + rnd.uniform(-0.3, 0.3)),
               cam.project(x, y + 1.2, zc + 0.35)]
        glow.polygon(pts, fill=190)


def _end_windows(draw, glow, cam, rnd, x, side, z0, height, base):
    y = 2.6
    while y + 1.6 < height - 1.0:
        for k in range(4):
            xa = x + side * (1.5 + k * 3.0)
            col, lit = _window_colour(rnd, mix(base, (20, 14, 14), 0.35))
            quad = [cam.project(xa, y, z0), cam.project(xa + side * 1.4, y, z0),
                    cam.project(xa + side * 1.4, y + 1.8, z0), cam.project(xa, y + 1.8, z0)]
            draw.polygon(quad, fill=col)
            if lit:
                glow.polygon(quad, fill=165)
                _mullions(draw, glow, quad, cam.scale(z0) * 0.12, mix(base, (10, 8, 8), 0.5))
        y += 3.4


def flame_heat(size, base, width, height, rnd, tongues=7):
    """Heat field (L) of one fire: several wavering tongues, hottest at the core."""
    heat = Image.new("L", size, 0)
    for level, frac in ((110, 1.0), (180, 0.72), (245, 0.45)):
        layer = Image.new("L", size, 0)
        d = ImageDraw.Draw(layer)
        for _ in range(tongues):
            cx = base[0] + rnd.uniform(-0.35, 0.35) * width
            tw = width * rnd.uniform(0.25, 0.5) * frac
            th = height * rnd.uniform(0.45, 1.0) * frac
            d.polygon(_tongue(cx, base[1], tw, th, rnd), fill=level)
        heat = ImageChops.lighter(heat, layer)
    return heat


def _tongue(cx, by, width, height, rnd):
    """One flame tongue: a wavy teardrop rising from (cx, by)."""
    pts = []
    phase = rnd.uniform(0, math.pi * 2)
    sway = width * rnd.uniform(0.2, 0.6)
    steps = 14
    for side in (-1, 1):
        rng_ = range(steps + 1) if side == -1 else range(steps, -1, -1)
        for i in rng_:
            t = i / steps
            half = width * 0.5 * math.sin(math.pi * (0.15 + 0.85 * (1 - t))) * (1 - t) ** 0.3
            off = sway * math.sin(phase + t * 4.0) * t
            pts.append((cx + off + side * half, by - t * height))
    return pts


def burn(img, heat, blur, glow_colour=(255, 120, 30), glow_blur=None, glow_strength=1.0):
    """Lay a heat field onto the picture as flames with a wide glow around them."""
    heat = heat.filter(ImageFilter.GaussianBlur(blur))
    fire = colourize(heat, FIRE_RAMP)
    img.paste(fire, (0, 0), contrast_curve(heat, 20, 120))
    gb = glow_blur if glow_blur is not None else blur * 12
    return add_glow(img, heat, glow_colour, gb, glow_strength)


def far_fire(img, cam, rnd):
    """The great blaze where the street ends, across its whole width."""
    w, h = img.size
    heat = Image.new("L", img.size, 0)
    z = 55.0
    for k in range(9):
        x = -7 + 14 * k / 8 + rnd.uniform(-0.5, 0.5)
        bx, by = cam.project(x, 0, z)
        s = cam.scale(z)
        heat = ImageChops.lighter(heat, flame_heat(img.size, (bx, by), 4.0 * s, rnd.uniform(10, 18) * s, rnd, 5))
    img = screen_glow(img, spot_mask(img.size, (cam.vx, cam.vy - 40), w * 0.25, w * 0.12), (255, 200, 110), 0)
    return burn(img, heat, 3, (255, 140, 50), 60, 0.9)


def street_fires(img, cam, rnd):
    """A burning wreck and burning rubble nearer the camera."""
    placements = [(-3.6, 15.0, 3.0, 6.5), (4.2, 10.0, 2.4, 4.5), (5.8, 26.0, 2.5, 7.0),
                  (-5.6, 32.0, 2.2, 6.0)]
    for x, z, fw, fh in placements:
        s = cam.scale(z)
        bx, by = cam.project(x, 0, z)
        _wreck(img, (bx, by), s * fw, s, z)
        heat = flame_heat(img.size, (bx, by - s * 0.6), fw * s, fh * s, rnd, 8)
        img = burn(img, heat, max(1, s * 0.05), (255, 110, 30), s * 2.5, 1.0)
    return img


def _wreck(img, base, width, s, z):
    """A burnt-out car body: a dark hull and cabin."""
    x, y = base
    col = mix((25, 18, 16), HAZE, fog(z) * 0.6)
    d = ImageDraw.Draw(img)
    d.polygon([(x - width * 0.7, y), (x - width * 0.75, y - s * 0.9), (x - width * 0.3, y - s * 1.0),
               (x - width * 0.15, y - s * 1.55), (x + width * 0.35, y - s * 1.55),
               (x + width * 0.55, y - s * 0.95), (x + width * 0.75, y - s * 0.85), (x + width * 0.72, y)],
              fill=col)
    for wx in (-0.45, 0.45):
        r = s * 0.38
        d.ellipse((x + wx * width - r, y - r * 1.2, x + wx * width + r, y + r * 0.8), fill=(12, 10, 10))


def window_fire(img, lit_windows, rnd):
    """Glow from the lit windows and flames licking out of some of them."""
    heat = lit_windows.filter(ImageFilter.GaussianBlur(3))
    fire = colourize(heat, FIRE_RAMP)
    img.paste(fire, (0, 0), contrast_curve(heat, 30, 140))
    img = add_glow(img, lit_windows, (230, 80, 20), 10, 0.8)
    return add_glow(img, lit_windows, (200, 90, 30), 40, 0.5)


def road_glow(img, cam, spots):
    """Fire light pooled on the road under each blaze: (x, z, radius in metres)."""
    mask = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(mask)
    for x, z, r in spots:
        cx, cy = cam.project(x, 0, z)
        s = cam.scale(z)
        d.ellipse((cx - r * s, cy - r * s * 0.25, cx + r * s, cy + r * s * 0.25), fill=200)
    return add_glow(img, mask, (255, 120, 40), img.size[0] * 0.02, 1.0)


def rubble(img, cam, rnd, count):
    """Broken stones strewn over the road, each lit on top by the fire ahead."""
    d = ImageDraw.Draw(img)
    stones = [(rnd.uniform(-6.5, 6.5), rnd.uniform(2.0, 30.0)) for _ in range(count)]
    for x, z in sorted(stones, key=lambda p: -p[1]):
        s = cam.scale(z)
        cx, cy = cam.project(x, 0, z)
        size = rnd.uniform(0.06, 0.25) * s
        pts = []
        n = rnd.randint(7, 10)
        for k in range(n):
            a = math.pi * (1 + k / (n - 1))
            rr = size * rnd.uniform(0.75, 1.0)
            pts.append((cx + rr * math.cos(a) * 1.5, cy + rr * math.sin(a) * 0.55))
        col = mix((30, 22, 20), HAZE, fog(z))
        d.polygon(pts, fill=col)
        d.line(pts[1:-1], fill=mix(col, (230, 140, 70), 0.5), width=max(1, int(size * 0.12)))
    return img


def embers(img, rnd, count, area, colour=(255, 200, 90)):
    """Glowing sparks drifting in the hot air."""
    w, h = img.size
    mask = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(mask)
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.choice((1.2, 1.6, 2.2, 3.0))
        dx, dy = rnd.uniform(-5, 5), rnd.uniform(-9, -3)
        d.line([(x, y), (x + dx, y + dy)], fill=rnd.randint(150, 255), width=int(r))
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    img = add_glow(img, mask, (255, 120, 40), 6, 1.5)
    paste_colour(img, colour, mask)
    return img


def vignette(img, strength=0.65):
    """Darken the corners so the eye goes to the street."""
    w, h = img.size
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).ellipse((-w * 0.3, -h * 0.35, w * 1.3, h * 1.12), fill=255)
    m = m.filter(ImageFilter.GaussianBlur(w * 0.12))
    dark = Image.new("RGB", img.size, (10, 5, 5))
    inv = ImageChops.invert(m)
    return Image.composite(dark, img, scale_mask(inv, strength))


def grime(img, solid, rnd):
    """Soot and stains over the walls: the building area multiplied by noise."""
    noise = fractal_noise(img.size, (12, 18), 5, rnd, 0.6)
    tex = contrast_curve(noise, 60, 230).point([int(110 + i * 145 / 255) for i in range(256)])
    stained = ImageChops.multiply(img, Image.merge("RGB", [tex] * 3))
    return Image.composite(stained, img, solid)


def smoke_plume(img, base, width, height, rnd, drift=0.4, dark=(34, 28, 28), lit=(190, 95, 45), opacity=0.92):
    """A column of billowing smoke: overlapping puffs that widen as they rise,
    each dark with a crescent lit by the fire below."""
    layer = Image.new("RGB", img.size, dark)
    alpha = Image.new("L", img.size, 0)
    cd, ad = ImageDraw.Draw(layer), ImageDraw.Draw(alpha)
    count = 30
    puffs = []
    for i in range(count):
        t = i / (count - 1)
        r = width * (0.45 + 1.6 * t) * rnd.uniform(0.8, 1.15)
        x = base[0] + drift * height * t ** 1.6 + rnd.uniform(-0.35, 0.35) * r
        y = base[1] - height * t + rnd.uniform(-0.15, 0.15) * r
        puffs.append((t, x, y, r))
        for _ in range(3):            # smaller lumps round the edge make it billow
            a = rnd.uniform(0, 2 * math.pi)
            puffs.append((t, x + 0.75 * r * math.cos(a), y + 0.6 * r * math.sin(a), r * rnd.uniform(0.35, 0.55)))
    for t, x, y, r in sorted(puffs, key=lambda p: p[2]):   # top first, lower puffs overlap it
        glow = mix(dark, lit, (1.0 - t) ** 1.2)
        shade = mix(dark, (90, 70, 66), 0.25 * t)
        cd.ellipse((x - r, y - r, x + r, y + r), fill=glow)
        cd.ellipse((x - r * 0.95, y - r * 1.05, x + r * 0.85, y + r * 0.7), fill=shade)
        ad.ellipse((x - r, y - r, x + r, y + r), fill=int(255 * (1.0 - 0.45 * t)))
    soft = width * 0.08
    layer = layer.filter(ImageFilter.GaussianBlur(soft))
    alpha = alpha.filter(ImageFilter.GaussianBlur(soft * 1.5))
    tex = contrast_curve(fractal_noise(img.size, (14, 20), 4, rnd, 0.6), 40, 220)
    tex = tex.point([int(170 + i * 85 / 255) for i in range(256)])
    layer = ImageChops.multiply(layer, Image.merge("RGB", [tex] * 3))
    img.paste(layer, (0, 0), scale_mask(alpha, opacity))
    return img


def fireball(img, centre, radius, rnd):
    """A rolling ball of fire: many hot puffs, brightest at the heart."""
    heat = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(heat)
    for _ in range(70):
        a = rnd.uniform(0, 2 * math.pi)
        dist = radius * rnd.random() ** 0.7
        x = centre[0] + dist * math.cos(a)
        y = centre[1] + dist * math.sin(a) * 0.7
        r = radius * rnd.uniform(0.18, 0.4)
        d.ellipse((x - r, y - r, x + r, y + r), fill=int(255 - 150 * dist / radius))
    heat = heat.filter(ImageFilter.GaussianBlur(radius * 0.06))
    tex = fractal_noise(img.size, (16, 24), 4, rnd, 0.6).point([int(150 + i * 105 / 255) for i in range(256)])
    heat = ImageChops.multiply(heat, tex)
    img = add_glow(img, heat, (255, 140, 50), radius * 0.8, 1.0)
    fire = colourize(heat, FIRE_RAMP)
    img.paste(fire, (0, 0), contrast_curve(heat, 10, 90))
    return img
