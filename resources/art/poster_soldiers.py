"""Running soldier silhouettes with rifles, built from a simple skeleton."""
import math

from PIL import Image, ImageDraw

from common import thick_line


def _along(p, angle_deg, length):
    """The point length away from p, angle measured from straight down, forward positive."""
    a = math.radians(angle_deg)
    return (p[0] + length * math.sin(a), p[1] + length * math.cos(a))


def _two_bone(root, target, l1, l2, bend):
    """Elbow/knee position of a two-segment limb reaching from root to target."""
    dx, dy = target[0] - root[0], target[1] - root[1]
    d = max(1e-6, min(l1 + l2 - 1e-6, math.hypot(dx, dy)))
    a = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, l1 * l1 - a * a))
    mx, my = root[0] + a * dx / d, root[1] + a * dy / d
    return (mx - bend * h * dy / d, my + bend * h * dx / d)


def _boot(ankle, shin_angle):
    """A boot at the end of the shin, its sole square to the shin, toe forward."""
    a = math.radians(shin_angle)
    dx, dy = math.sin(a), math.cos(a)      # down the shin
    tx, ty = dy, -dx                        # towards the toe

    def at(t, d):
        return (ankle[0] + t * tx + d * dx, ankle[1] + t * ty + d * dy)
    return [at(-0.045, -0.03), at(0.06, -0.025), at(0.1, 0.01), at(0.1, 0.035), at(-0.05, 0.035)]


class Pose:
    """Joint angles of one running stride (degrees from straight down, forward positive)."""

    def __init__(self, lean=15, front_thigh=35, front_shin=0, back_thigh=-40,
                 back_shin=-110, rifle_angle=82, rifle_raise=0.0):
        self.lean = lean
        self.front_thigh = front_thigh
        self.front_shin = front_shin
        self.back_thigh = back_thigh
        self.back_shin = back_shin
        self.rifle_angle = rifle_angle
        self.rifle_raise = rifle_raise


def _rifle_polygons(butt, angle_deg, length):
    """Stock, body, magazine, barrel and sight of a rifle lying from butt along angle."""
    a = math.radians(angle_deg)
    ux, uy = math.sin(a), math.cos(a)        # along the rifle
    nx, ny = uy, -ux                          # across it, towards the top of the gun

    def at(s, t):
        return (butt[0] + length * (s * ux + t * nx), butt[1] + length * (s * uy + t * ny))

    stock = [at(0.0, -0.055), at(0.0, 0.035), at(0.25, 0.03), at(0.25, -0.02), at(0.08, -0.03)]
    body = [at(0.22, -0.035), at(0.22, 0.045), at(0.62, 0.04), at(0.62, -0.03)]
    magazine = [at(0.42, -0.03), at(0.52, -0.03), at(0.56, -0.16), at(0.47, -0.17)]
    grip = [at(0.30, -0.03), at(0.36, -0.03), at(0.33, -0.11), at(0.28, -0.11)]
    barrel = [at(0.60, -0.012), at(0.60, 0.018), at(1.0, 0.014), at(1.0, -0.008)]
    guard = [at(0.60, -0.03), at(0.60, 0.035), at(0.80, 0.03), at(0.80, -0.025)]
    sight = [at(0.90, 0.01), at(0.92, 0.06), at(0.94, 0.06), at(0.95, 0.01)]
    polys = [stock, body, magazine, grip, barrel, guard, sight]
    return polys, at(1.0, 0.003)


def draw_soldier(mask, foot, height, facing=1, pose=None, fill=255):
    """Draw one running soldier into an L mask; feet at foot, facing +1 right or -1 left.

    Returns the muzzle position (for flashes)."""
    pose = pose or Pose()
    h = height
    draw = ImageDraw.Draw(mask)

    def P(x, y):  # local (forward, down) units of height -> image pixels
        return (foot[0] + facing * x * h, foot[1] + y * h)

    # Skeleton in local units, hip above the ground, then lifted so the lower foot touches it.
    hip = (0.0, 0.0)
    thigh, shin = 0.25, 0.25
    knee_f = _along(hip, pose.front_thigh, thigh)
    foot_f = _along(knee_f, pose.front_shin, shin)
    knee_b = _along(hip, pose.back_thigh, thigh)
    foot_b = _along(knee_b, pose.back_shin, shin)
    ground = max(foot_f[1], foot_b[1]) + 0.03
    lift = lambda p: (p[0], p[1] - ground)
    hip, knee_f, foot_f, knee_b, foot_b = map(lift, (hip, knee_f, foot_f, knee_b, foot_b))

    lean = math.radians(pose.lean)
    neck = (hip[0] + 0.30 * math.sin(lean), hip[1] - 0.30 * math.cos(lean))
    head = (neck[0] + 0.09 * math.sin(lean) + 0.02, neck[1] - 0.09 * math.cos(lean))
    shoulder = (neck[0] - 0.02, neck[1] + 0.03)

    # Legs with boots.
    for knee, ft, shin_angle in ((knee_b, foot_b, pose.back_shin), (knee_f, foot_f, pose.front_shin)):
        thick_line(draw, [P(*hip), P(*knee)], 0.135 * h, fill)
        thick_line(draw, [P(*knee), P(*ft)], 0.1 * h, fill)
        draw.polygon([P(*p) for p in _boot(ft, shin_angle)], fill=fill)

    # Torso, webbing and backpack.
    thick_line(draw, [P(*hip), P(*neck)], 0.21 * h, fill)
    draw.ellipse(box(P(*hip), 0.11 * h, 0.085 * h), fill=fill)
    chest = (lerp_pt(hip, neck, 0.62))
    r = 0.12
    draw.ellipse(box(P(*chest), r * h * 1.05, r * h), fill=fill)
    pack = lerp_pt(hip, neck, 0.58)
    back_dir = (-math.cos(lean), -math.sin(lean))
    pack_c = (pack[0] + back_dir[0] * 0.09, pack[1] + back_dir[1] * 0.09)
    pack_poly = []
    for k in range(12):
        ang = 2 * math.pi * k / 12
        pack_poly.append(P(pack_c[0] + 0.075 * math.cos(ang), pack_c[1] + 0.12 * math.sin(ang)))
    draw.polygon(pack_poly, fill=fill)

    # Head and helmet with a brim.
    thick_line(draw, [P(*neck), P(*head)], 0.07 * h, fill)
    draw.ellipse(box(P(*head), 0.065 * h, 0.07 * h), fill=fill)
    helmet_c = (head[0] - 0.005, head[1] - 0.02)
    dome = []
    for k in range(17):
        ang = math.pi + math.pi * k / 16
        dome.append(P(helmet_c[0] + 0.088 * math.cos(ang), helmet_c[1] + 0.075 * math.sin(ang)))
    dome += [P(helmet_c[0] + 0.1, helmet_c[1] + 0.012), P(helmet_c[0] - 0.1, helmet_c[1] + 0.02)]
    draw.polygon(dome, fill=fill)

    # Rifle held across the body, then the arms reaching its grip and hand guard.
    butt = (shoulder[0] + 0.02, shoulder[1] + 0.06 - pose.rifle_raise)
    polys, muzzle = _rifle_polygons(butt, pose.rifle_angle, 0.52)
    for poly in polys:
        draw.polygon([P(*p) for p in poly], fill=fill)
    a = math.radians(pose.rifle_angle)
    grip = (butt[0] + 0.52 * 0.33 * math.sin(a), butt[1] + 0.52 * 0.33 * math.cos(a) + 0.04)
    guard = (butt[0] + 0.52 * 0.70 * math.sin(a), butt[1] + 0.52 * 0.70 * math.cos(a))
    for hand, bend in ((grip, 1.0), (guard, 1.0)):
        elbow = _two_bone(shoulder, hand, 0.17, 0.17, bend)
        thick_line(draw, [P(*shoulder), P(*elbow)], 0.09 * h, fill)
        thick_line(draw, [P(*elbow), P(*hand)], 0.075 * h, fill)
        draw.ellipse(box(P(*hand), 0.042 * h, 0.042 * h), fill=fill)
    return P(*muzzle)


def lerp_pt(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def box(c, rx, ry):
    return (c[0] - rx, c[1] - ry, c[0] + rx, c[1] + ry)


def soldier_mask(size, foot, height, facing=1, pose=None):
    """A fresh L mask holding one soldier; also returns the muzzle point."""
    mask = Image.new("L", size, 0)
    muzzle = draw_soldier(mask, foot, height, facing, pose)
    return mask, muzzle
