"""What the three windows show, sampled from screenshots of the real screen:
the purple client area beside the poster, the poster and the weapon picture,
the red check-box block, the label boxes, the red and the green windows."""

import os
import unittest
from collections import Counter

from PIL import Image

import layout
from harness import NOTICE_TITLE, SERVICE_TITLE, START_TITLE, Session
from layout import PURPLE, RED, SERVICE_GREEN

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")
BLACK = (0, 0, 0)


def client_shot(s, win):
    """The client area of `win` as an image, once it has painted."""
    s.wait_settled(win)
    shot = s.client_shot(win)
    if os.environ.get("LANSUN_E2E_SHOTS"):
        shot.save(os.path.join(os.environ["LANSUN_E2E_SHOTS"], f"{s.title(win)}.png"))
    return shot


def block_difference(shot, origin, reference, skip):
    """Mean and largest difference of 8 x 8 block averages between `shot`
    (from `origin` on) and `reference`, leaving out blocks that touch `skip`."""
    px, ref = shot.load(), reference.load()
    ox, oy = origin
    diffs = []
    for by in range(0, reference.height - 7, 8):
        for bx in range(0, reference.width - 7, 8):
            points = [(bx + i, by + j) for i in range(8) for j in range(8)]
            if any(skip(ox + x, oy + y) for x, y in points):
                continue
            got = [sum(px[ox + x, oy + y][c] for x, y in points) / 64 for c in range(3)]
            want = [sum(ref[x, y][c] for x, y in points) / 64 for c in range(3)]
            diffs.append(max(abs(g - w) for g, w in zip(got, want)))
    return sum(diffs) / len(diffs), max(diffs), len(diffs)


def region(rect):
    left, top, width, height = rect
    return [(x, y) for y in range(top, top + height) for x in range(left, left + width)]


class StartWindowPixels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with Session() as s:
            cls.shot = client_shot(s, s.wait_window(START_TITLE))
        cls.px = cls.shot.load()
        width, height = cls.shot.size
        # The poster is as high as the client area and centred across it.
        cls.poster_w = layout.POSTER_SIZE[0] * height // layout.POSTER_SIZE[1]
        cls.poster_x = (width - cls.poster_w) // 2

    def covered(self, x, y):
        return any(layout.inside(r, x, y) for r in layout.START_CONTROLS)

    def in_poster(self, x, y):
        return self.poster_x <= x < self.poster_x + self.poster_w

    def test_client_area_beside_the_poster_is_purple(self):
        width, height = self.shot.size
        wrong = [(x, y, self.px[x, y]) for y in range(height) for x in range(width)
                 if not self.covered(x, y) and not self.in_poster(x, y) and self.px[x, y] != PURPLE]
        self.assertEqual(wrong[:10], [], f"{len(wrong)} free pixels beside the poster are not purple")

    def test_poster_fills_its_rectangle(self):
        poster = Image.open(os.path.join(RESOURCES, "poster.jpg")).convert("RGB")
        reference = poster.resize((self.poster_w, self.shot.height), Image.BILINEAR)
        mean, worst, blocks = block_difference(self.shot, (self.poster_x, 0), reference, self.covered)
        self.assertGreater(blocks, 500)
        self.assertLess(mean, 3, "the poster's picture differs")
        self.assertLess(worst, 16, "the poster's picture differs somewhere")
        # Its edge columns are poster, not purple, where no control covers them.
        rows = [y for y in range(self.shot.height)
                if not self.covered(self.poster_x, y) and not self.covered(self.poster_x + self.poster_w - 1, y)]
        for x in (self.poster_x, self.poster_x + self.poster_w - 1):
            purple = sum(self.px[x, y] == PURPLE for y in rows)
            self.assertLess(purple, len(rows) // 10, f"column {x} should be poster")

    def test_picture_box_shows_the_weapon_stretched(self):
        weapon = Image.open(os.path.join(RESOURCES, "weapon.jpg")).convert("RGB")
        reference = weapon.resize(layout.PICTURE_BOX[2:], Image.BILINEAR)
        mean, worst, _ = block_difference(self.shot, (0, 0), reference, lambda x, y: False)
        self.assertLess(mean, 3)
        self.assertLess(worst, 16)

    def test_check_box_block_is_red(self):
        left, top, width, height = layout.CHECK_BOX_BLOCK
        colours = Counter(self.px[p] for p in region(layout.CHECK_BOX_BLOCK))
        self.assertGreater(colours[RED] / (width * height), 0.7, colours.most_common(5))
        # Its outer rows and right column are red all along; outside it is purple.
        for edge in ((left, top, width, 1), (left, top + height - 1, width, 1), (left + width - 1, top, 1, height)):
            self.assertEqual({self.px[p] for p in region(edge)}, {RED}, f"edge {edge}")
        for outside in ((left, top - 1, width, 1), (left, top + height, width, 1), (left + width, top, 1, height)):
            self.assertEqual({self.px[p] for p in region(outside)}, {PURPLE}, f"beside the block {outside}")

    def test_label_boxes_are_in_button_face(self):
        face = Counter(self.px[p] for p in region(layout.START_BUTTONS["按钮4"][0])).most_common(1)[0][0]
        self.assertNotIn(face, (PURPLE, RED, BLACK))
        for name, rect in layout.START_LABELS.items():
            with self.subTest(label=name):
                colours = Counter(self.px[p] for p in region(rect))
                self.assertEqual(set(colours) - {face, BLACK}, set(), "only face and black text")
                self.assertGreater(colours[face], colours[BLACK])


class SecondaryWindowPixels(unittest.TestCase):
    def shoot(self, title, opener):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.click_unit(start, layout.START_BUTTONS[opener][0])
            return client_shot(s, s.wait_window(title))

    def test_notice_window_is_red_with_black_text(self):
        shot = self.shoot(NOTICE_TITLE, "按钮1")
        px = shot.load()
        button = layout.NOTICE_BUTTONS["按钮1"][0]
        outside = [p for p in region((0, 0) + shot.size) if not layout.inside(button, *p)]
        colours = Counter(px[p] for p in outside)
        # The labels' red boxes cannot be told from the window: only black text shows.
        self.assertEqual(set(colours) - {RED, BLACK}, set(), colours.most_common(6))
        self.assertGreater(colours[RED] / len(outside), 0.85)
        self.assertGreater(colours[BLACK], 300, "the three lines of text")
        self.assertNotIn(RED, {px[p] for p in region((button[0] + 4, button[1] + 4, 8, 8))}, "the button")

    def test_service_window_is_green(self):
        shot = self.shoot(SERVICE_TITLE, "按钮2")
        px = shot.load()
        controls = [layout.SERVICE_EDIT_BOX] + [r for r, _ in layout.SERVICE_BUTTONS.values()]
        outside = [p for p in region((0, 0) + shot.size) if not any(layout.inside(r, *p) for r in controls)]
        self.assertGreater(len(outside), 8000)
        self.assertEqual({px[p] for p in outside}, {SERVICE_GREEN})
        inner = Counter(px[p] for p in region((2, 2, 196, 20)))
        self.assertEqual(inner.most_common(1)[0][0], (255, 255, 255), "the edit box is white inside")
        self.assertGreater(inner[BLACK], 50, "the edit box shows its text")


def poster_columns(width, height):
    """Left edge and width of the poster in a client area of this size."""
    drawn = layout.POSTER_SIZE[0] * height // layout.POSTER_SIZE[1]
    return (width - drawn) // 2, drawn


class ShallowDisplayPixels(unittest.TestCase):
    """On a 16-bit screen the text is the same solid text as on a 24-bit one,
    and nothing of it lands outside its control."""

    @classmethod
    def setUpClass(cls):
        cls.shots, cls.service = {}, {}
        for depth in (24, 16):
            with Session(depth=depth) as s:
                start = s.wait_window(START_TITLE)
                cls.shots[depth] = client_shot(s, start)
                s.click_unit(start, layout.START_BUTTONS["按钮2"][0])
                cls.service[depth] = client_shot(s, s.wait_window(SERVICE_TITLE))
        cls.px = {depth: shot.load() for depth, shot in cls.shots.items()}

    def covered(self, x, y):
        return any(layout.inside(r, x, y) for r in layout.START_CONTROLS)

    def test_controls_show_the_same_black_pixels(self):
        self.assertEqual(self.shots[16].size, self.shots[24].size)
        for rect in layout.START_CONTROLS:
            if rect == layout.PICTURE_BOX:
                continue  # a picture, whose dark pixels differ with the depth
            with self.subTest(control=rect):
                ink = {depth: {p for p in region(rect) if px[p] == BLACK} for depth, px in self.px.items()}
                self.assertEqual(len(ink[16] ^ ink[24]), 0)

    def test_nothing_lands_beside_or_on_the_poster(self):
        shot, px = self.shots[16], self.px[16]
        width, height = shot.size
        left, drawn = poster_columns(width, height)
        free = Counter(px[x, y] for y in range(height) for x in range(width)
                       if not self.covered(x, y) and not left <= x < left + drawn)
        self.assertEqual(len(free), 1, f"one colour beside the poster: {free.most_common(4)}")
        reference = self.shots[24].crop((left, 0, left + drawn, height))
        _, worst, blocks = block_difference(shot, (left, 0), reference, self.covered)
        self.assertGreater(blocks, 500)
        self.assertLess(worst, 40, "something is drawn on the poster")

    def test_edit_box_text_stays_in_its_line(self):
        # The toolkit draws this text itself, smoothed on a 16-bit screen: its
        # dark pixels span what the solid text spans on a 24-bit one.
        def ink(shot):
            px = shot.load()
            points = [p for p in region((2, 2, 196, 20)) if max(px[p]) < 128]
            return (min(x for x, _ in points), min(y for _, y in points),
                    max(x for x, _ in points), max(y for _, y in points))
        for got, want in zip(ink(self.service[16]), ink(self.service[24])):
            self.assertLessEqual(abs(got - want), 3, (ink(self.service[16]), ink(self.service[24])))
        px = self.service[16].load()
        controls = [layout.SERVICE_EDIT_BOX] + [r for r, _ in layout.SERVICE_BUTTONS.values()]
        outside = {px[p] for p in region((0, 0) + self.service[16].size)
                   if not any(layout.inside(r, *p) for r in controls)}
        self.assertEqual(len(outside), 1, "one colour outside the controls")


class ScaledSession(Session):
    def program_env(self):
        return dict(super().program_env(), QT_SCALE_FACTOR="2")


class ScaledDisplayPixels(unittest.TestCase):
    """At twice the pixels every device pixel of the start window is painted:
    purple beside the poster, a whole black frame around every button."""

    @classmethod
    def setUpClass(cls):
        with ScaledSession() as s:
            cls.shot = client_shot(s, s.wait_window(START_TITLE))
        cls.px = cls.shot.load()

    @staticmethod
    def doubled(rect):
        return tuple(2 * v for v in rect)

    def test_client_area_beside_the_poster_is_purple(self):
        width, height = self.shot.size
        left, drawn = (2 * v for v in poster_columns(width // 2, height // 2))
        controls = [self.doubled(r) for r in layout.START_CONTROLS]
        wrong = [(x, y, self.px[x, y]) for y in range(height) for x in range(width)
                 if not left <= x < left + drawn and not any(layout.inside(r, x, y) for r in controls)
                 and self.px[x, y] != PURPLE]
        self.assertEqual(wrong[:10], [], f"{len(wrong)} free pixels beside the poster are not purple")

    def test_buttons_frames_are_whole(self):
        for name, (rect, _) in layout.START_BUTTONS.items():
            with self.subTest(button=name):
                left, top, width, height = self.doubled(rect)
                ring = [(left, top, width, 2), (left, top + height - 2, width, 2),
                        (left, top, 2, height), (left + width - 2, top, 2, height)]
                self.assertEqual({self.px[p] for edge in ring for p in region(edge)}, {BLACK})


if __name__ == "__main__":
    unittest.main()
