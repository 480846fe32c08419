"""Every button by a real click, and Enter and Space, as far as they open a
link: what reached the browser through the real xdg-open, byte for byte,
once per press."""

import unittest

import layout
from harness import NOTICE_TITLE, SERVICE_TITLE, START_TITLE, Session, expected_links


class LinkCase(unittest.TestCase):
    def setUp(self):
        self.links = expected_links()

    def expect(self, s, calls, setting):
        """One more browser call, with exactly the link of `setting`."""
        got = s.wait_links(len(calls) + 1)
        calls.append((1, self.links[setting].encode()))
        self.assertEqual(got, calls, f"after the press that opens {setting}")

    def expect_nothing(self, s, calls):
        self.assertTrue(s.no_new_link(len(calls)), f"unexpected browser call: {s.links()}")

    def open_window(self, s, start, title):
        s.click_unit(start, layout.START_BUTTONS["按钮1" if title == NOTICE_TITLE else "按钮2"][0])
        win = s.wait_window(title)
        s.wait_settled(win)
        s.wait_active(win)
        return win


class Clicks(LinkCase):
    def test_start_window_link_buttons(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            calls = []
            for name, (rect, setting) in layout.START_BUTTONS.items():
                if setting in self.links:
                    with self.subTest(button=name):
                        s.click_unit(start, rect)
                        self.expect(s, calls, setting)
            # A second click makes a second request; nothing merges them.
            s.click_unit(start, layout.START_BUTTONS["按钮4"][0])
            self.expect(s, calls, "LatestVersionLink")
            s.click_unit(start, layout.START_BUTTONS["按钮4"][0])
            self.expect(s, calls, "LatestVersionLink")
            self.assertIsNone(s.find(NOTICE_TITLE))
            self.assertIsNone(s.find(SERVICE_TITLE))

    def test_notice_window_button_opens_invite_link_and_stays(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            notice = self.open_window(s, start, NOTICE_TITLE)
            calls = []
            for _ in range(2):
                s.click_unit(notice, layout.NOTICE_BUTTONS["按钮1"][0])
                self.expect(s, calls, "InviteLink")
                self.assertEqual(s.find(NOTICE_TITLE), notice, "the notice window stays open")

    def test_service_window_buttons(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            service = self.open_window(s, start, SERVICE_TITLE)
            calls = []
            for name, (rect, setting) in layout.SERVICE_BUTTONS.items():
                with self.subTest(button=name):
                    s.click_unit(service, rect)
                    if setting:
                        self.expect(s, calls, setting)
                    else:
                        self.expect_nothing(s, calls)
                    self.assertEqual(s.find(SERVICE_TITLE), service)


class Keys(LinkCase):
    def test_enter_right_after_start_opens_the_video_link(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_active(start)
            s.key("Return")
            self.expect(s, [], "VideoLink")

    def test_enter_with_a_modifier_opens_nothing(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_active(start)
            s.key("shift+Return", "ctrl+Return")
            self.expect_nothing(s, [])
            s.key("Return")
            self.expect(s, [], "VideoLink")

    def test_space_and_enter_on_a_focused_start_window_button(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_active(start)
            # From the first focus, 多功能条1, twelve Tabs reach 按钮4 "最新版下载".
            s.key(*["Tab"] * 12)
            calls = []
            s.key("space")
            self.expect(s, calls, "LatestVersionLink")
            s.key("Return")
            self.expect(s, calls, "LatestVersionLink")

    def test_space_and_enter_in_the_secondary_windows(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            calls = []
            for title in (NOTICE_TITLE, SERVICE_TITLE):
                with self.subTest(window=title):
                    win = self.open_window(s, start, title)
                    # The first focus is a button that opens InviteLink, and Enter
                    # clicks the window's default button, which opens it too.
                    s.key("space")
                    self.expect(s, calls, "InviteLink")
                    s.key("Return")
                    self.expect(s, calls, "InviteLink")
                    self.assertEqual(s.find(title), win)
                    s.key("Escape")
                    s.wait_gone(title)

    def test_space_on_the_account_button_opens_nothing(self):
        with Session() as s:
            start = s.wait_window(START_TITLE)
            self.open_window(s, start, SERVICE_TITLE)
            # Tab order 按钮1, 编辑框1, 按钮2, 按钮3: three Tabs reach the account button.
            s.key("Tab", "Tab", "Tab", "space")
            self.expect_nothing(s, [])
            s.key("Tab", "space")  # back on 按钮1
            self.expect(s, [], "InviteLink")


if __name__ == "__main__":
    unittest.main()
