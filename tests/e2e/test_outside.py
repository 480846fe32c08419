"""Windows of the program destroyed by another client (XDestroyWindow, as
`xdotool windowclose` does): each goes as if closed, the windows a modal one
disabled take input again, and the last one gone ends the program with exit
code 0. The toolkit's later requests on a dead window leave no error in the log."""

import unittest

import layout
from harness import NOTICE_TITLE, QUIET, SERVICE_TITLE, START_TITLE, Session

PICKER = (336, 64, 80, 24)


class LoggingSession(Session):
    """The toolkit reports X errors only in its debug log: turned on here."""

    def program_env(self):
        return dict(super().program_env(), QT_LOGGING_RULES="qt.qpa.xcb.debug=true")


def destroy(s, win):
    s.xdotool("windowclose", str(win))


def popups(s):
    """The program's shown pop-ups, such as the colour palette."""
    return s.popups()


def open_secondary(s, start, opener, title):
    s.click_unit(start, layout.START_BUTTONS[opener][0])
    win = s.wait_window(title)
    s.wait_active(win)
    return win


class OutsideDestruction(unittest.TestCase):
    def assert_quiet_log(self, s):
        self.assertNotIn("XCB error", s.app_log())

    def test_the_last_window_destroyed_ends_the_program_with_exit_code_0(self):
        def start_window(s, start):
            destroy(s, start)

        def owner_while_notice_is_open(s, start):
            notice = open_secondary(s, start, "按钮1", NOTICE_TITLE)
            destroy(s, s.transient_for(notice))

        def start_window_then_the_notice_it_opened(s, start):
            notice = open_secondary(s, start, "按钮1", NOTICE_TITLE)
            destroy(s, start)
            self.assertIsNone(s.wait_exit(QUIET), "the program ended with a window left")
            s.wait_gone(START_TITLE)
            s.wait_active(notice)
            s.key("Escape")

        for way in (start_window, owner_while_notice_is_open, start_window_then_the_notice_it_opened):
            with self.subTest(way=way.__name__), LoggingSession() as s:
                start = s.wait_window(START_TITLE)
                s.wait_settled(start)
                way(s, start)
                self.assertEqual(s.wait_exit(10), 0, s.app_log())
                self.assert_quiet_log(s)

    def test_a_destroyed_secondary_window_gives_the_start_window_back(self):
        for opener, title in (("按钮1", NOTICE_TITLE), ("按钮2", SERVICE_TITLE)):
            with self.subTest(window=title), LoggingSession() as s:
                start = s.wait_window(START_TITLE)
                s.wait_settled(start)
                destroy(s, open_secondary(s, start, opener, title))
                s.wait_gone(title)
                self.assertTrue(s.running(), s.app_log())
                s.click_unit(start, layout.START_BUTTONS["按钮3"][0])
                self.assertEqual(len(s.wait_links(1)), 1, "StartWindow takes no clicks")
                s.click_at(*s.close_box(start))
                self.assertEqual(s.wait_exit(10), 0, s.app_log())
                self.assert_quiet_log(s)

    def test_a_destroyed_palette_or_colour_dialog_cancels_and_gives_the_start_window_back(self):
        def palette(s, start):
            return s.wait_for(lambda: popups(s), 5, "the palette did not open")[0]

        def colour_dialog(s, start):
            palette(s, start)
            s.key("Down", "Return")  # "其它颜色..."
            clients = s.wait_for(lambda: len(s.client_list()) >= 3 and s.client_list(), 5,
                                 "the colour dialog did not open")
            return clients[-1]

        for victim in (palette, colour_dialog):
            with self.subTest(destroyed=victim.__name__), LoggingSession() as s:
                start = s.wait_window(START_TITLE)
                s.wait_settled(start)
                s.wait_active(start)
                s.click_unit(start, PICKER)
                destroy(s, victim(s, start))
                s.wait_for(lambda: not popups(s) and s.client_list() == [start], 5,
                           "the palette stayed open")
                s.click_unit(start, layout.START_BUTTONS["按钮3"][0])
                self.assertEqual(len(s.wait_links(1)), 1, "StartWindow takes no clicks")
                s.click_at(*s.close_box(start))
                self.assertEqual(s.wait_exit(10), 0, s.app_log())
                self.assert_quiet_log(s)


if __name__ == "__main__":
    unittest.main()
