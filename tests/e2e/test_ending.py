"""How the program ends: exit code 0 once StartWindow is closed, by every way
a person closes it; exit code 255 after a fatal start, answered in its box."""

import os
import time
import unittest

import layout
from harness import NOTICE_TITLE, QUIET, SERVICE_TITLE, START_TITLE, Session

ERROR_TITLE = "错误"


class NormalEnd(unittest.TestCase):
    def test_closing_start_window_ends_with_exit_code_0(self):
        for way in ("Escape", "alt+F4", "close box"):
            with self.subTest(way=way), Session() as s:
                start = s.wait_window(START_TITLE)
                s.wait_settled(start)
                s.wait_active(start)
                if way == "close box":
                    s.click_at(*s.close_box(start))
                else:
                    s.key(way)
                self.assertEqual(s.wait_exit(10), 0, s.app_log())
                self.assertEqual(s.links(), [], "closing opens nothing")

    def test_esc_with_a_modifier_does_not_end_the_program(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_active(start)
            s.key("shift+Escape", "ctrl+Escape")
            self.assertIsNone(s.wait_exit(QUIET), "the program ended")
            self.assertEqual(s.find(START_TITLE), start)
            s.key("Escape")
            self.assertEqual(s.wait_exit(10), 0)

    def test_the_program_ends_after_secondary_windows_were_used(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            for opener, title in (("按钮1", NOTICE_TITLE), ("按钮2", SERVICE_TITLE)):
                s.click_unit(start, layout.START_BUTTONS[opener][0])
                win = s.wait_window(title)
                s.wait_active(win)
                s.key("Escape")
                s.wait_gone(title)
                self.assertTrue(s.running(), "closing a secondary window ended the program")
            s.wait_active(start)
            s.key("Escape")
            self.assertEqual(s.wait_exit(10), 0)


class FatalStart(unittest.TestCase):
    def damaged(self):
        return Session(program=os.environ["LANSUN_DAMAGED"])

    def check_box(self, s):
        box = s.wait_window(ERROR_TITLE)
        s.wait_active(box)
        self.assertEqual(s.prop_bytes(box, "_NET_WM_NAME"), ERROR_TITLE.encode())
        time.sleep(QUIET)
        self.assertEqual(list(s.managed()), [ERROR_TITLE], "no window of the program is shown")
        self.assertIsNone(s.wait_exit(QUIET), "the program ended before the box was answered")
        return box

    def test_error_box_answered_with_return_ends_with_exit_code_255(self):
        with self.damaged() as s:
            self.check_box(s)
            s.key("Return")
            self.assertEqual(s.wait_exit(10), 255, s.app_log())
            self.assertEqual(s.links(), [])

    def test_error_box_closed_by_its_close_box_ends_with_exit_code_255(self):
        with self.damaged() as s:
            box = self.check_box(s)
            s.click_at(*s.close_box(box))
            self.assertEqual(s.wait_exit(10), 255, s.app_log())


if __name__ == "__main__":
    unittest.main()
