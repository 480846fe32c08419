"""The colour palette leaves the desktop working: while it is open another
application's window takes a click and becomes active, and Alt+Tab switches
to it; either way the palette is gone and the picker keeps its colour. The
colour dialog that the palette offers speaks the user's language."""

import re
import subprocess
import unittest

from harness import QUIET, START_TITLE, Session, die_with_runner

PICKER = (336, 64, 80, 24)  # 颜色选择器1 in StartWindow's client area
SWATCH = (356, 76)          # a point of its swatch
BUTTON_EXIT = 3             # xmessage's exit code when its button is clicked


class ChineseSession(Session):
    """The program started for a Chinese-speaking user, on a system that has
    generated no locales (as a fresh Debian has none)."""

    def program_env(self):
        return {**super().program_env(), "LANG": "zh_CN.UTF-8"}


class Palette(unittest.TestCase):
    def start_other(self, s):
        """A small window of another X client, away from StartWindow."""
        other = subprocess.Popen(
            ["xmessage", "-geometry", "+100+100", "-buttons", f"okay:{BUTTON_EXIT}", "another application"],
            env={"DISPLAY": s.display, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"},
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=die_with_runner)
        s.procs.append(other)
        win = s.wait_for(lambda: [w for w in s.client_list() if s.title(w) != START_TITLE], 10,
                         "xmessage did not appear")[0]
        s.wait_settled(win)
        return other, win

    @staticmethod
    def button_point(s, win):
        """Screen centre of xmessage's button: its lowest subwindow."""
        tree = s.x("xwininfo", "-tree", "-id", str(win))
        boxes = [tuple(map(int, m)) for m in re.findall(r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", tree)]
        w, h, x, y = max(boxes, key=lambda b: b[3])
        return x + w // 2, y + h // 2

    def open_palette(self, s, start):
        s.xdotool("windowactivate", str(start))
        s.wait_active(start, steady=QUIET)
        s.click_unit(start, PICKER)
        palette = s.wait_for(s.popups, 5, "the palette did not open")[0]
        s.wait_active(palette)
        return palette

    def assert_cancelled(self, s, start, palette):
        s.wait_for(lambda: palette not in s.client_list(), 5, "the palette is still open")
        c = s.client(start)
        self.assertEqual(s.screenshot().getpixel((c.x + SWATCH[0], c.y + SWATCH[1])), (0, 0, 0),
                         "the picker stays black")

    def test_other_application_takes_clicks_and_alt_tab_while_the_palette_is_open(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            process, other = self.start_other(s)

            with self.subTest(way="click"):
                palette = self.open_palette(s, start)
                c = s.client(other)
                s.click_at(c.x + c.w // 2, c.y + 12)  # its text
                s.wait_active(other)
                self.assert_cancelled(s, start, palette)

            with self.subTest(way="Alt+Tab"):
                palette = self.open_palette(s, start)
                s.key("alt+Tab")
                s.wait_active(other)
                self.assert_cancelled(s, start, palette)

            with self.subTest(way="click on a button"):
                palette = self.open_palette(s, start)
                s.click_at(*self.button_point(s, other))  # ends xmessage, which hands the focus back
                self.assertEqual(process.wait(5), BUTTON_EXIT, "the click reached the other application")
                self.assert_cancelled(s, start, palette)

            self.assertTrue(s.running(), s.app_log())

    def test_colour_dialog_in_the_users_language(self):
        with ChineseSession() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            self.open_palette(s, start)
            s.key("Up", "Return")  # "其它颜色..."
            dialog = s.wait_window("选择颜色")
            s.wait_active(dialog)
            s.key("Escape")
            s.wait_gone("选择颜色")
            s.wait_for(lambda: not s.popups(), 5, "the palette stayed open after the dialog")


if __name__ == "__main__":
    unittest.main()
