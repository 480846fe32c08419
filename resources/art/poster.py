"""Draws resources/poster.jpg: soldiers charging down a burning street.

Usage: poster.py OUTPUT.jpg
"""
import math
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import add_glow, grain, mix, rng, save_baseline_jpeg
from poster_scene import (HAZE, Camera, billow_smoke, buildings, embers, far_fire, fireball, fog,
                          grime, road, road_glow, rubble, sky, smoke_plume, street_fires,
                          vignette, window_fire)
from poster_soldiers import Pose, soldier_mask
from poster_title import band, title

SIZE = (683, 1024)
SUPER = 2                      # drawn at twice the size, then reduced for smooth edges
SEED = 1103

# (x metres across the street, z metres away, facing, pose, fires)
SQUAD = [
    (-5.2, 34.0, 1, Pose(lean=12, front_thigh=30, back_thigh=-35, back_shin=-100), False),
    (-1.0, 29.0, 1, Pose(lean=18, front_thigh=40, back_thigh=-30, back_shin=-120), False),
    (4.4, 25.0, -1, Pose(lean=14, front_thigh=32, back_thigh=-38, back_shin=-105), False),
    (-3.8, 18.0, 1, Pose(lean=15, rifle_angle=95, rifle_raise=0.04), True),
    (1.8, 14.0, 1, Pose(lean=20, front_thigh=45, front_shin=5, back_thigh=-35, back_shin=-115), False),
    (-2.6, 9.0, 1, Pose(lean=16, front_thigh=30, back_thigh=-45, back_shin=-105, rifle_angle=88), False),
    (3.3, 6.6, 1, Pose(lean=22, front_thigh=42, back_thigh=-38, back_shin=-118, rifle_angle=78), False),
    (-0.2, 4.2, 1, Pose(lean=18, front_thigh=36, back_thigh=-40, back_shin=-112, rifle_angle=96,
                        rifle_raise=0.03), True),
    (1.0, 2.35, 1, Pose(lean=20, front_thigh=44, front_shin=4, back_thigh=-42, back_shin=-116,
                        rifle_angle=84), False),
]


def soldiers(img, cam, rnd):
    """The squad, far to near: dark figures with a fiery rim, a few muzzle flashes."""
    for x, z, facing, pose, fires in SQUAD:
        s = cam.scale(z)
        foot = cam.project(x, 0, z)
        mask, muzzle = soldier_mask(img.size, foot, 1.8 * s, facing, pose)
        body = mix((16, 12, 14), mix((16, 12, 14), HAZE, 0.9), fog(z) * 0.9)
        img.paste(body, (0, 0), mask)
        rim_w = max(1, int(s * 0.018))
        rim = ImageChops.subtract(mask, ImageChops.offset(mask, 0, rim_w))
        rim = ImageChops.lighter(rim, ImageChops.subtract(mask, ImageChops.offset(mask, -facing * rim_w, 0)))
        img.paste(mix((255, 150, 60), HAZE, fog(z) * 0.5), (0, 0), rim.filter(ImageFilter.GaussianBlur(rim_w * 0.3)))
        _ground_shadow(img, foot, s)
        if fires:
            img = _muzzle_flash(img, muzzle, s * 0.35, rnd)
    return img


def _ground_shadow(img, foot, s):
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).ellipse((foot[0] - s * 0.6, foot[1] - s * 0.06, foot[0] + s * 0.6, foot[1] + s * 0.1), fill=150)
    img.paste((10, 6, 6), (0, 0), m.filter(ImageFilter.GaussianBlur(s * 0.06)))


def _muzzle_flash(img, at, r, rnd):
    m = Image.new("L", img.size, 0)
    pts = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        rr = r * (1.0 if k % 2 == 0 else 0.35) * rnd.uniform(0.7, 1.2)
        pts.append((at[0] + rr * math.cos(a), at[1] + rr * math.sin(a) * 0.7))
    ImageDraw.Draw(m).polygon(pts, fill=255)
    img = add_glow(img, m, (255, 160, 40), r * 1.2, 1.5)
    img.paste((255, 250, 200), (0, 0), m)
    return img


def draw_poster():
    rnd = rng(SEED)
    size = (SIZE[0] * SUPER, SIZE[1] * SUPER)
    w, h = size
    cam = Camera(size, (w * 0.5, h * 0.44), w * 0.62, 1.7)
    img = sky(size, cam, rnd)
    img = billow_smoke(img, rnd, 0, int(cam.vy), (50, 36, 34), (200, 110, 60), 0.85)
    img = fireball(img, (cam.vx, cam.vy - h * 0.06), w * 0.2, rnd)
    img = road(img, cam)
    img = far_fire(img, cam, rnd)
    lit = Image.new("L", size, 0)
    solid = Image.new("L", size, 0)
    img = buildings(img, cam, rnd, lit, solid)
    img = grime(img, solid, rnd)
    img = window_fire(img, lit, rnd)
    img = smoke_plume(img, (w * 0.44, h * 0.40), w * 0.035, h * 0.42, rnd, drift=-0.35)
    img = smoke_plume(img, (w * 0.6, h * 0.41), w * 0.03, h * 0.4, rnd, drift=0.3)
    img = road_glow(img, cam, [(-3.6, 15.0, 4.0), (4.2, 10.0, 3.0), (5.8, 26.0, 3.0), (-5.6, 32.0, 3.0),
                               (0.0, 55.0, 9.0)])
    img = rubble(img, cam, rnd, 140)
    img = street_fires(img, cam, rnd)
    img = billow_smoke(img, rnd, int(h * 0.38), int(h * 0.62), (90, 55, 40), (190, 100, 50), 0.5, (4, 3))
    img = soldiers(img, cam, rnd)
    img = embers(img, rnd, 260, (0, 0, w, h * 0.8))
    img = vignette(img)
    img = band(img)
    img = title(img)
    img = img.resize(SIZE, Image.LANCZOS)
    return film_grain(img, rnd)


def film_grain(img, rnd):
    """A fine grain over the finished picture, as on a printed poster."""
    noise = grain(img.size, rnd, 0.6).point([int(i * 0.16) for i in range(256)])
    lifted = ImageChops.add(img, Image.merge("RGB", [noise] * 3))
    return ImageChops.subtract(lifted, Image.new("RGB", img.size, (20, 20, 20)))


def main(out):
    save_baseline_jpeg(draw_poster(), out, quality=93)


if __name__ == "__main__":
    main(sys.argv[1])
