"""The program icon's picture: a cartoon sabre-toothed cat leaping at the viewer.

draw_cat() returns a 1024 x 1024 RGBA image on a transparent background; the
icon builder reduces it to each icon size.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import cubic_bezier, quad_bezier

SIZE = 1024
INK = (58, 26, 10)                 # outline colour
FUR = (236, 146, 48)
FUR_SHADE = (196, 102, 30)
CREAM = (252, 232, 192)
CREAM_SHADE = (226, 190, 140)
STRIPE = (92, 44, 16)
OUTLINE = 16                       # outline width in pixels at 1024


def _mask():
    return Image.new("L", (SIZE, SIZE), 0)


def _grow(mask, radius):
    """The mask widened by about radius pixels, with soft edges."""
    soft = mask.filter(ImageFilter.GaussianBlur(radius / 2.0))
    return soft.point([0 if v < 3 else min(255, (v - 3) * 12) for v in range(256)])


def _shift(mask, dx, dy):
    return ImageChops.offset(mask, dx, dy)


def paint(img, mask, fill, shade=None, light=(-40, -40), outline=OUTLINE):
    """Ink outline, flat fill, and a shadow crescent on the side away from the light."""
    if outline:
        img.paste(INK + (255,), (0, 0), _grow(mask, outline))
    img.paste(fill + (255,), (0, 0), mask)
    if shade:
        lit = _shift(mask, light[0], light[1])
        crescent = ImageChops.subtract(mask, lit)
        img.paste(shade + (255,), (0, 0), crescent.filter(ImageFilter.GaussianBlur(3)))
    return img


def ellipse(cx, cy, rx, ry):
    m = _mask()
    ImageDraw.Draw(m).ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=255)
    return m


def polygon(points):
    m = _mask()
    ImageDraw.Draw(m).polygon(points, fill=255)
    return m


def tail(img):
    """The tail whipping up behind, dark at the tip."""
    path = cubic_bezier((700, 300), (850, 260), (860, 120), (960, 90), 40)
    m = _mask()
    d = ImageDraw.Draw(m)
    for i, (x, y) in enumerate(path):
        r = 44 - 18 * i / len(path)
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    paint(img, m, FUR, FUR_SHADE)
    tip = _mask()
    for x, y in path[-8:]:
        ImageDraw.Draw(tip).ellipse((x - 28, y - 28, x + 28, y + 28), fill=255)
    tip = ImageChops.multiply(tip, m)
    img.paste(STRIPE + (255,), (0, 0), tip)


def hind_legs(img):
    """Hind legs flung back and out behind the body, as in mid-leap."""
    for side in (-1, 1):
        leg = polygon([(512 + side * 150, 330), (512 + side * 300, 190), (512 + side * 360, 150),
                       (512 + side * 400, 200), (512 + side * 330, 270), (512 + side * 230, 380)])
        paint(img, leg, FUR, FUR_SHADE)
        paint(img, ellipse(512 + side * 385, 168, 58, 44), FUR, FUR_SHADE)


def body(img):
    """The chest and shoulders behind the head, foreshortened towards the back."""
    paint(img, ellipse(512, 380, 300, 215), FUR, FUR_SHADE, light=(-50, -60))
    for x, y in ((330, 260), (690, 250), (260, 380), (760, 370)):
        stripe = polygon([(x - 18, y - 60), (x + 18, y - 55), (x + 6, y + 40)])
        img.paste(STRIPE + (255,), (0, 0), stripe)


def front_leg(img, side):
    """A foreleg reaching forward and down, ending in a huge paw with claws."""
    sx = 512 + side * 210
    px, py = 512 + side * 300, 850
    leg = polygon([(sx - 100, 460), (sx + 100, 440), (px + side * 110, py - 90),
                   (px - side * 110, py - 60)])
    leg = ImageChops.lighter(leg, ellipse(sx, 470, 110, 100))
    paint(img, leg, FUR, FUR_SHADE, light=(side * 40, -40))
    for k in range(3):
        y = 600 + k * 70
        x = sx + side * (30 + k * 25)
        img.paste(STRIPE + (255,), (0, 0), polygon([(x - 50, y), (x + 50, y - 10), (x, y + 22)]))
    paw(img, px, py, side)


def paw(img, cx, cy, side):
    """A big round paw seen from the front, toes spread and claws out."""
    paint(img, ellipse(cx, cy, 135, 105), FUR, FUR_SHADE, light=(0, -40))
    d = ImageDraw.Draw(img)
    for k in (-1, 0, 1):
        x = cx + k * 62
        d.line([(x, cy + 20), (x, cy + 95)], fill=INK + (255,), width=12)
    for k in (-1.5, -0.5, 0.5, 1.5):
        x = cx + k * 60
        top = cy + 78
        claw = [(x - 18, top), (x + 18, top), (x + 4 * k, top + 88), (x - 3 * k - 4, top + 80)]
        m = polygon(claw)
        paint(img, m, (255, 255, 250), (200, 200, 210), light=(-10, -10), outline=10)


def ears(img):
    """Rounded ears laid back a little, pink inside."""
    for side in (-1, 1):
        cx = 512 + side * 190
        outer = polygon([(cx - side * 80, 330), (cx + side * 30, 170), (cx + side * 115, 320)])
        outer = ImageChops.lighter(outer, ellipse(cx + side * 25, 215, 55, 55))
        paint(img, outer, FUR, FUR_SHADE)
        inner = polygon([(cx - side * 40, 320), (cx + side * 28, 210), (cx + side * 80, 320)])
        img.paste((240, 150, 150, 255), (0, 0), inner)


def head(img):
    """The broad head with spiky cheek ruffs."""
    ruff = []
    for k in range(33):
        a = math.pi * (0.05 + 0.9 * k / 32)
        r = 300 if k % 2 == 0 else 245
        ruff.append((512 + r * math.cos(a) * 1.05, 470 + r * math.sin(a) * 0.82))
    ruff = polygon([(212, 430)] + ruff[::-1] + [(812, 430)])
    paint(img, ruff, CREAM, CREAM_SHADE)
    paint(img, ellipse(512, 455, 250, 215), FUR, FUR_SHADE, light=(-30, -45))
    forehead_stripes(img)


def forehead_stripes(img):
    for dx, length in ((0, 110), (-60, 80), (60, 80)):
        x = 512 + dx
        img.paste(STRIPE + (255,), (0, 0), polygon([(x - 20, 255 + abs(dx) * 0.3), (x + 20, 255 + abs(dx) * 0.3),
                                                   (x, 255 + length)]))
    for side in (-1, 1):
        for k in range(2):
            y = 430 + k * 55
            x0 = 512 + side * 245
            img.paste(STRIPE + (255,), (0, 0), polygon([(x0, y - 18), (x0 - side * 80, y + 4), (x0, y + 18)]))


def muzzle(img):
    """The pale muzzle and chin around the open jaws."""
    m = ImageChops.lighter(ellipse(440, 545, 105, 80), ellipse(584, 545, 105, 80))
    m = ImageChops.lighter(m, ellipse(512, 640, 130, 110))
    paint(img, m, CREAM, CREAM_SHADE, light=(0, -40), outline=12)


def mouth(img):
    """The open mouth: dark throat, tongue, and the two sabre fangs."""
    jaw = polygon([(400, 585), (512, 565), (624, 585), (600, 690), (512, 735), (424, 690)])
    paint(img, jaw, (120, 20, 24), None, outline=12)
    img.paste((230, 90, 100, 255), (0, 0), ImageChops.multiply(ellipse(512, 715, 80, 50), jaw))
    d = ImageDraw.Draw(img)
    for x in (470, 554):
        d.polygon([(x - 10, 700), (x + 10, 700), (x, 668)], fill=(255, 255, 245, 255))
    for side in (-1, 1):
        fang(img, 512 + side * 62, side)


def fang(img, root_x, side):
    """A long curved sabre tooth hanging from the upper jaw."""
    top = 555
    outer = quad_bezier((root_x - side * 38, top), (root_x - side * 40, top + 170), (root_x + side * 10, top + 275), 20)
    inner = quad_bezier((root_x + side * 10, top + 275), (root_x + side * 8, top + 130), (root_x + side * 32, top), 20)
    m = polygon(outer + inner[1:])
    paint(img, m, (255, 254, 244), (214, 210, 200), light=(side * 10, -12), outline=14)


def nose(img):
    m = polygon([(460, 500), (564, 500), (512, 560)])
    m = ImageChops.lighter(m, ellipse(512, 505, 52, 22))
    paint(img, m, (70, 32, 30), None, outline=8)
    img.paste((140, 90, 90, 255), (0, 0), ellipse(492, 505, 14, 7))


def eyes(img):
    """Fierce slanted eyes under frowning brows."""
    for side in (-1, 1):
        cx = 512 + side * 102
        eye = polygon([(cx - side * 70, 408), (cx + side * 66, 378), (cx + side * 62, 448), (cx - side * 46, 460)])
        paint(img, eye, (255, 222, 40), (230, 170, 20), light=(0, -18), outline=14)
        pupil = ImageChops.multiply(ellipse(cx + side * 6, 424, 17, 34), eye)
        img.paste((20, 10, 5, 255), (0, 0), pupil)
        img.paste((255, 255, 255, 255), (0, 0), ellipse(cx - side * 14, 410, 8, 8))
        brow = polygon([(cx - side * 88, 390), (cx + side * 80, 344), (cx + side * 86, 370), (cx - side * 76, 414)])
        img.paste(INK + (255,), (0, 0), brow)


def whisker_spots(img):
    d = ImageDraw.Draw(img)
    for side in (-1, 1):
        for dx, dy in ((70, 530), (100, 560), (60, 570)):
            x = 512 + side * dx
            d.ellipse((x - 7, dy - 7, x + 7, dy + 7), fill=INK + (255,))


def draw_cat():
    img = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    tail(img)
    hind_legs(img)
    body(img)
    ears(img)
    for side in (-1, 1):
        front_leg(img, side)
    head(img)
    eyes(img)
    muzzle(img)
    mouth(img)
    nose(img)
    whisker_spots(img)
    return _with_margin(img, 0.94)


def _with_margin(img, scale):
    """Shrink the drawing a little so no claw or ear touches the icon's edge."""
    inner = int(SIZE * scale)
    small = img.convert("RGBa").resize((inner, inner), Image.LANCZOS).convert("RGBA")
    out = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    out.paste(small, ((SIZE - inner) // 2, (SIZE - inner) // 2 + 4))
    return out
