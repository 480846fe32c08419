"""The secondary windows are modal: StartWindow takes no click while one is
open and takes clicks again at once after it closed, by every way of closing."""

import time
import unittest

import layout
import xclient
from harness import NOTICE_TITLE, QUIET, SERVICE_TITLE, START_TITLE, Session, expected_links

OPENER = {NOTICE_TITLE: "按钮1", SERVICE_TITLE: "按钮2"}
LATEST = "LatestVersionLink"


class Modal(unittest.TestCase):
    def setUp(self):
        self.links = expected_links()

    def open_window(self, s, start, title):
        s.click_unit(start, layout.START_BUTTONS[OPENER[title]][0])
        win = s.wait_window(title)
        s.wait_settled(win)
        s.wait_active(win)
        return win

    def start_point(self, s, start, name):
        left, top, width, height = layout.START_BUTTONS[name][0]
        c = s.client(start)
        return c.x + left + width // 2, c.y + top + height // 2

    def assert_start_takes_clicks_again(self, s, start, calls_before):
        got = s.wait_links(calls_before + 1)
        self.assertEqual(got[calls_before:], [(1, self.links[LATEST].encode())])

    def test_start_window_takes_no_click_while_a_secondary_window_is_open(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            for title in (NOTICE_TITLE, SERVICE_TITLE):
                with self.subTest(window=title):
                    win = self.open_window(s, start, title)
                    before = len(s.links())
                    # 按钮4 and 按钮7 open links, 按钮1 and 按钮2 would open windows.
                    for name in ("按钮4", "按钮7", "按钮1", "按钮2"):
                        s.click_at(*self.start_point(s, start, name))
                    # Activating StartWindow hands the activation to the secondary window,
                    # so keys go there once it has stayed there.
                    s.wait_active(win, steady=QUIET)
                    s.key("Return", "space")
                    got = s.wait_links(before + 2)
                    self.assertEqual(got[before:], [(1, self.links["InviteLink"].encode())] * 2,
                                     "only the secondary window's Enter and Space open links")
                    managed = s.managed()
                    self.assertEqual(sorted(managed), sorted([START_TITLE, title]))
                    # Closing and clicking StartWindow in one go: it is enabled at once.
                    before = len(s.links())
                    s.xdotool("key", "Escape", "mousemove", *map(str, self.start_point(s, start, "按钮4")),
                              "click", "--delay", "10", "1")
                    self.assert_start_takes_clicks_again(s, start, before)
                    s.wait_gone(title)

    def test_every_way_of_closing_a_secondary_window(self):
        ways = [(NOTICE_TITLE, "Escape"), (SERVICE_TITLE, "Escape"), (NOTICE_TITLE, "alt+F4"),
                (SERVICE_TITLE, "alt+F4"), (NOTICE_TITLE, "close box"), (SERVICE_TITLE, "close box")]
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            for title, way in ways:
                with self.subTest(window=title, way=way):
                    win = self.open_window(s, start, title)
                    before = len(s.links())
                    x, y = self.start_point(s, start, "按钮4")
                    if way == "close box":
                        bx, by = s.close_box(win)
                        s.xdotool("mousemove", str(bx), str(by), "click", "--delay", "10", "1", "mousemove", str(x),
                                  str(y), "click", "--delay", "10", "1")
                    else:
                        s.xdotool("key", way, "mousemove", str(x), str(y), "click", "--delay", "10", "1")
                    self.assert_start_takes_clicks_again(s, start, before)
                    s.wait_gone(title)
                    self.assertTrue(s.running())
                    self.assertEqual(s.find(START_TITLE), start)

    def test_esc_with_a_modifier_leaves_the_notice_window_open(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            notice = self.open_window(s, start, NOTICE_TITLE)
            s.key("shift+Escape", "ctrl+Escape")
            time.sleep(QUIET)
            self.assertEqual(s.find(NOTICE_TITLE), notice)
            s.key("Escape")
            s.wait_gone(NOTICE_TITLE)
            self.assertTrue(s.running())

    def test_a_minimised_secondary_window_keeps_start_window_disabled(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            service = self.open_window(s, start, SERVICE_TITLE)
            s.xdotool("windowminimize", str(service))
            s.wait_for(lambda: "_NET_WM_STATE_HIDDEN" in (s.prop_atoms(service, "_NET_WM_STATE") or []),
                       5, "the service window was not minimised")
            s.click_at(*self.start_point(s, start, "按钮4"))
            self.assertTrue(s.no_new_link(0), f"StartWindow took a click: {s.links()}")
            self.assertEqual(s.find(SERVICE_TITLE), service)
            xclient.request_state(s.display, service, False, "_NET_WM_STATE_HIDDEN")
            s.xdotool("windowactivate", str(service))
            s.wait_active(service)
            s.key("Escape")
            s.wait_gone(SERVICE_TITLE)
            s.click_at(*self.start_point(s, start, "按钮4"))
            self.assert_start_takes_clicks_again(s, start, 0)

    def hidden(self, s, win):
        return "_NET_WM_STATE_HIDDEN" in (s.prop_atoms(win, "_NET_WM_STATE") or [])

    def drag_title(self, s, win, dx, dy):
        f = s.frame(win)
        x, y = f.x + f.w // 3, f.y + 10
        # Paced like a hand: the window manager starts a move only on motion it sees after the press.
        steps = [("mousemove", x, y), ("mousedown",), ("mousemove", x + dx // 2, y + dy // 2),
                 ("mousemove", x + dx, y + dy), ("mouseup",)]
        args = []
        for step in steps:
            args += [step[0]] + ([str(v) for v in step[1:]] if step[0] == "mousemove" else ["1"]) + ["sleep", "0.1"]
        s.xdotool(*args)

    def test_the_frame_of_the_disabled_start_window_neither_moves_nor_minimises_it(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            place = s.frame(start)
            hints = s.prop_raw(start, "_MOTIF_WM_HINTS")
            for title in (NOTICE_TITLE, SERVICE_TITLE):
                with self.subTest(window=title):
                    self.open_window(s, start, title)
                    self.drag_title(s, start, 200, 150)
                    s.click_at(*s.minimise_box(start))
                    time.sleep(0.5)
                    self.assertEqual(s.frame(start), place)
                    self.assertFalse(self.hidden(s, start))
                    self.assertEqual(s.map_state(start), "IsViewable")
                    s.key("Escape")
                    s.wait_gone(title)
                    self.assertEqual(s.prop_raw(start, "_MOTIF_WM_HINTS"), hints, "the frame's hints are put back")
            # Enabled again, the same gestures work.
            self.drag_title(s, start, 200, 150)
            s.wait_for(lambda: s.frame(start) != place, 5, "the enabled window did not move")
            s.click_at(*s.minimise_box(start))
            s.wait_for(lambda: self.hidden(s, start), 5, "the enabled window did not minimise")

    def test_a_full_screen_request_leaves_every_window_in_place(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            # (window opened first, windows asked to go full screen)
            groups = [(None, [START_TITLE]), (NOTICE_TITLE, [NOTICE_TITLE, START_TITLE]),
                      (SERVICE_TITLE, [SERVICE_TITLE])]
            for opened, targets in groups:
                if opened:
                    self.open_window(s, start, opened)
                for target in targets:
                    with self.subTest(open=opened, target=target):
                        win = s.find(target)
                        place = s.frame(win)
                        xclient.request_state(s.display, win, True, "_NET_WM_STATE_FULLSCREEN")
                        time.sleep(0.3)
                        s.wait_settled(win)
                        self.assertEqual(s.frame(win), place)
                        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", s.prop_atoms(win, "_NET_WM_STATE") or [])
                if opened:
                    s.key("Escape")
                    s.wait_gone(opened)

    def test_activating_the_start_window_restores_a_minimised_secondary_window(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            ways = [(SERVICE_TITLE, "click"), (NOTICE_TITLE, "windowactivate")]
            for title, way in ways:
                with self.subTest(window=title, way=way):
                    win = self.open_window(s, start, title)
                    s.xdotool("windowminimize", str(win))
                    s.wait_for(lambda: self.hidden(s, win), 5, "the secondary window was not minimised")
                    if way == "click":
                        s.click_at(*self.start_point(s, start, "按钮4"))
                    else:
                        s.xdotool("windowactivate", str(start))
                    s.wait_active(win, steady=0.3)
                    self.assertFalse(self.hidden(s, win))
                    self.assertEqual(s.map_state(win), "IsViewable")
                    s.key("Escape")
                    s.wait_gone(title)
            self.assertEqual(s.links(), [], "StartWindow took the click")

    def test_each_opening_builds_the_window_afresh(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)

            def edit_box_pixels(win):
                c = s.client(win)
                left, top, width, height = layout.SERVICE_EDIT_BOX
                return s.screenshot().crop((c.x + left, c.y + top, c.x + left + width, c.y + top + height))

            service = self.open_window(s, start, SERVICE_TITLE)
            preset = edit_box_pixels(service)
            s.click_unit(service, layout.SERVICE_EDIT_BOX)
            s.xdotool("key", "End", "type", "--delay", "10", "typed")
            s.wait_for(lambda: edit_box_pixels(service).tobytes() != preset.tobytes(), 5,
                       "typing changed nothing in the edit box")
            s.key("Escape")  # the focus is in the edit box: Esc still closes
            s.wait_gone(SERVICE_TITLE)
            service = self.open_window(s, start, SERVICE_TITLE)
            self.assertEqual(edit_box_pixels(service).tobytes(), preset.tobytes(),
                             "the edit box shows its preset text again")
            # The focus is back on 按钮1, not in the edit box: Space opens InviteLink.
            s.key("space")
            got = s.wait_links(1)
            self.assertEqual(got, [(1, self.links["InviteLink"].encode())])

if __name__ == "__main__":
    unittest.main()
