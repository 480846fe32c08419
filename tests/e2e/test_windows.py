"""The three windows as the window manager sees them: titles, outer sizes and
places, fixed size, no maximising, task-bar hints and icons."""

import unittest

import ico_reference
import layout
import xclient
from harness import NOTICE_TITLE, SCREEN_H, SCREEN_W, SERVICE_TITLE, START_TITLE, Rect, Session

# The button of StartWindow that opens each secondary window.
OPENER = {NOTICE_TITLE: "按钮1", SERVICE_TITLE: "按钮2"}


def open_secondary(s, start, title):
    s.click_unit(start, layout.START_BUTTONS[OPENER[title]][0])
    win = s.wait_window(title)
    s.wait_settled(win)
    s.wait_active(win)
    return win


class WindowShapes(unittest.TestCase):
    def check_shape(self, s, win, title):
        with self.subTest(window=title):
            self.assertEqual(s.prop_type(win, "_NET_WM_NAME"), "UTF8_STRING")
            self.assertEqual(s.prop_bytes(win, "_NET_WM_NAME"), title.encode("utf-8"))
            width, height = layout.OUTER_SIZE[title]
            x, y = layout.centred(width, height, SCREEN_W, SCREEN_H)
            frame = s.frame(win)
            self.assertEqual(frame, Rect(x, y, width, height), "outer rectangle")
            # The frame window and the extents the window manager announces agree.
            left, right, top, bottom = s.extents(win)
            client = s.client(win)
            self.assertEqual(Rect(client.x - left, client.y - top, client.w + left + right,
                                  client.h + top + bottom), frame)
            hints = s.size_hints(win)
            self.assertEqual(hints["minimum"], (client.w, client.h), "fixed size: minimum")
            self.assertEqual(hints["maximum"], (client.w, client.h), "fixed size: maximum")
            actions = s.prop_atoms(win, "_NET_WM_ALLOWED_ACTIONS")
            for absent in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                           "_NET_WM_ACTION_RESIZE"):
                self.assertNotIn(absent, actions)
            for present in ("_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MOVE"):
                self.assertIn(present, actions)

    def test_titles_sizes_places_and_fixed_frames(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            self.check_shape(s, start, START_TITLE)
            for title in (NOTICE_TITLE, SERVICE_TITLE):
                win = open_secondary(s, start, title)
                self.check_shape(s, win, title)
                s.key("Escape")
                s.wait_gone(title)

    def test_secondary_window_comes_back_centred_after_being_moved(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            win = open_secondary(s, start, NOTICE_TITLE)
            s.xdotool("windowmove", str(win), "100", "100")
            s.wait_for(lambda: s.frame(win).x < 400, 5, "the window did not move")
            s.key("Escape")
            s.wait_gone(NOTICE_TITLE)
            win = open_secondary(s, start, NOTICE_TITLE)
            self.assertEqual(s.frame(win), Rect(805, 450, 310, 180))

    def test_maximising_is_refused(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            before = s.frame(start)
            # A double click on the title bar maximises an ordinary window in openbox.
            f = s.frame(start)
            s.xdotool("mousemove", str(f.x + 60), str(f.y + 10), "click", "--repeat", "2", "1")
            s.click_at(*s.maximise_box(start))
            xclient.request_state(s.display, start, True, "_NET_WM_STATE_MAXIMIZED_VERT",
                                  "_NET_WM_STATE_MAXIMIZED_HORZ")
            s.wait_settled(start)
            self.assertEqual(s.frame(start), before)
            self.assertNotIn("_NET_WM_STATE_MAXIMIZED_VERT", s.prop_atoms(start, "_NET_WM_STATE") or [])
            self.assertTrue(s.running())


class TaskBarHints(unittest.TestCase):
    def test_only_start_window_has_a_task_bar_button(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", s.prop_atoms(start, "_NET_WM_STATE") or [])
            self.assertIsNone(s.transient_for(start))
            owners = []
            for title in (NOTICE_TITLE, SERVICE_TITLE):
                win = open_secondary(s, start, title)
                with self.subTest(window=title):
                    self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", s.prop_atoms(win, "_NET_WM_STATE"))
                    owner = s.transient_for(win)
                    self.assertIsNotNone(owner, "WM_TRANSIENT_FOR")
                    self.assertNotEqual(owner, start, "owned by the hidden owner, not StartWindow")
                    self.assertEqual(s.map_state(owner), "IsUnMapped", "the owner is never shown")
                    self.assertNotIn(owner, s.client_list())
                    for name in ("WM_NAME", "_NET_WM_NAME"):
                        self.assertIsNone(s.prop_bytes(owner, name), f"the owner has no {name}")
                    owners.append(owner)
                    # StartWindow keeps its own button while the secondary window is open.
                    self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR",
                                     s.prop_atoms(start, "_NET_WM_STATE") or [])
                s.key("Escape")
                s.wait_gone(title)
            self.assertEqual(owners[0], owners[1], "one hidden owner for both")


class Icons(unittest.TestCase):
    def check_icons(self, s, win, entries):
        images = s.icons(win)
        self.assertEqual([(w, h) for w, h, _ in images], [(32, 32), (16, 16)],
                         "exactly a 32 x 32 and a 16 x 16 image")
        for (w, h, argb), number in zip(images, entries):
            problem = ico_reference.argb_matches(argb, ico_reference.entry_image(number))
            self.assertIsNone(problem, f"{w} x {h} image against icon entry {number}")

    def test_start_window_has_the_16_colour_images(self):
        self.assertEqual([e[:4] for e in ico_reference.directory()[1:3]],
                         [(32, 32, 16, 4), (16, 16, 16, 4)], "the icon file's entries 2 and 3")
        with Session() as s:
            start = s.wait_window(START_TITLE)
            self.check_icons(s, start, (2, 3))

    def test_secondary_windows_have_the_32_bit_images(self):
        self.assertEqual([e[:4] for e in ico_reference.directory()[9:11]],
                         [(32, 32, 0, 32), (16, 16, 0, 32)], "the icon file's entries 10 and 11")
        with Session() as s:
            start = s.wait_window(START_TITLE)
            for title in (NOTICE_TITLE, SERVICE_TITLE):
                win = open_secondary(s, start, title)
                with self.subTest(window=title):
                    self.check_icons(s, win, (10, 11))
                s.key("Escape")
                s.wait_gone(title)


if __name__ == "__main__":
    unittest.main()
