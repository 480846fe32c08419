"""Each window appears once at its final outer size and place: watched from
before the program starts, no window shows another client size or frame
rectangle between its first map and its closing."""

import os
import signal
import time
import unittest

import layout
import xclient
from harness import NOTICE_TITLE, SERVICE_TITLE, START_TITLE, Rect, Session


class WatchedSession(Session):
    def _launch(self):
        self.watch = xclient.MapWatch(self.display)
        super()._launch()

    def close(self):
        watch, self.watch = getattr(self, "watch", None), None
        try:
            if watch:
                watch.close()
        finally:
            super().close()


class FirstMap(unittest.TestCase):
    def final_state(self, s, win, title):
        """The window's settled (client size, frame rectangle), checked against its definition."""
        s.wait_settled(win)
        frame, client = s.frame(win), s.client(win)
        width, height = layout.OUTER_SIZE[title]
        self.assertEqual(frame, Rect(*layout.centred(width, height), width, height), title)
        return (client.w, client.h), (frame.x, frame.y, frame.w, frame.h)

    def test_every_window_is_mapped_once_at_its_final_size_and_place(self):
        with WatchedSession() as s:
            start = s.wait_window(START_TITLE)
            final = {start: (START_TITLE, self.final_state(s, start, START_TITLE))}
            for opener, title in (("按钮1", NOTICE_TITLE), ("按钮2", SERVICE_TITLE)):
                s.click_unit(start, layout.START_BUTTONS[opener][0])
                win = s.wait_window(title)
                final[win] = (title, self.final_state(s, win, title))
                s.wait_active(win)
                s.key("Escape")
                s.wait_gone(title)
            seen = s.watch.seen()
            for win, (title, state) in final.items():
                with self.subTest(window=title):
                    self.assertEqual(seen.get(win), [state])


class LateWindowManager(unittest.TestCase):
    def test_a_window_framed_late_still_gets_its_defined_rectangle(self):
        """openbox stopped while NoticeWindow loads, for longer than the program
        waits for its answer and for its frame: the window is framed only once
        openbox runs again, and must still settle at its defined outer rectangle."""
        with Session() as s:
            wm = next(p for p in s.procs if os.path.basename(p.args[0]) == "openbox")
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            s.wait_active(start)
            # By keyboard: a stopped openbox would hold a click in its button grab.
            s.key(*["Tab"] * 9)  # from 多功能条1 to 按钮1
            os.kill(wm.pid, signal.SIGSTOP)
            try:
                s.key("Return")
                time.sleep(1.5)
            finally:
                os.kill(wm.pid, signal.SIGCONT)
            win = s.wait_window(NOTICE_TITLE)
            s.wait_settled(win)
            width, height = layout.OUTER_SIZE[NOTICE_TITLE]
            self.assertEqual(s.frame(win), Rect(*layout.centred(width, height), width, height))


if __name__ == "__main__":
    unittest.main()
