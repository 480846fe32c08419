"""Faults a real desktop can bring: a close request that reaches the disabled
StartWindow from outside, and a long random session of clicks and keys."""

import os
import random
import time
import unittest

import layout
import xclient
from harness import NOTICE_TITLE, QUIET, SERVICE_TITLE, START_TITLE, Session, expected_links

SECONDARY = (NOTICE_TITLE, SERVICE_TITLE)
OPENER = {NOTICE_TITLE: "按钮1", SERVICE_TITLE: "按钮2"}


def button_point(s, start, name):
    left, top, width, height = layout.START_BUTTONS[name][0]
    c = s.client(start)
    return c.x + left + width // 2, c.y + top + height // 2


class CloseRequestWhileDisabled(unittest.TestCase):
    def test_close_requests_to_the_disabled_start_window_are_survived(self):
        latest = (1, expected_links()["LatestVersionLink"].encode())
        ways = {
            "openbox close box": lambda s, start: s.click_at(*s.close_box(start)),
            "WM_DELETE_WINDOW from another client": lambda s, start: xclient.send_delete_window(s.display, start),
            "_NET_CLOSE_WINDOW to the window manager": lambda s, start: xclient.request_close(s.display, start),
        }
        for (way, request), title in zip(ways.items(), (NOTICE_TITLE, SERVICE_TITLE, NOTICE_TITLE)):
            with self.subTest(way=way, window=title), Session() as s:
                start = s.wait_window(START_TITLE)
                s.wait_settled(start)
                s.click_unit(start, layout.START_BUTTONS[OPENER[title]][0])
                win = s.wait_window(title)
                s.wait_active(win)
                request(s, start)
                time.sleep(QUIET)
                self.assertTrue(s.running(), f"the program ended with {s.app.poll()}: {s.app_log()}")
                self.assertEqual(s.find(START_TITLE), start)
                self.assertEqual(s.map_state(start), "IsViewable")
                self.assertEqual(s.find(title), win)
                # Still disabled: a click on 按钮4 opens nothing.
                s.click_at(*button_point(s, start, "按钮4"))
                self.assertTrue(s.no_new_link(0), f"the disabled StartWindow took a click: {s.links()}")
                s.wait_active(win, steady=QUIET)
                s.key("Escape")
                s.wait_gone(title)
                s.click_at(*button_point(s, start, "按钮4"))
                self.assertEqual(s.wait_links(1), [latest], "StartWindow works again")
                s.wait_active(start)
                s.key("Escape")
                self.assertEqual(s.wait_exit(10), 0)


class RandomSession(unittest.TestCase):
    # CI sends 2000 events; a longer session: LANSUN_E2E_EVENTS=10000 LANSUN_E2E_SECONDS=600.
    EVENTS = int(os.environ.get("LANSUN_E2E_EVENTS", "2000"))
    BATCH = 80
    TIME_LIMIT = int(os.environ.get("LANSUN_E2E_SECONDS", "75"))  # the session stops early rather than outrun CI
    KEYS = ["Tab", "shift+Tab", "Return", "space", "Up", "Down", "Left", "Right", "Home", "End",
            "BackSpace", "a", "7", "shift+Return", "ctrl+Return"]

    def test_random_clicks_and_keys(self):
        seed = int(os.environ.get("LANSUN_E2E_SEED", "20260101"))
        rng = random.Random(seed)
        latest = expected_links()["LatestVersionLink"].encode()
        with Session() as s:
            start = s.wait_window(START_TITLE)
            s.wait_settled(start)
            area = s.client(start)
            # On the poster, clear of every control and of both secondary windows.
            neutral = (area.x + 200, area.y + 40)
            began, sent, probes = time.monotonic(), 0, {True: 0, False: 0}
            while sent < self.EVENTS and time.monotonic() - began < self.TIME_LIMIT:
                s.xdotool(*self.batch(rng, s, start, area))
                sent += self.BATCH
                time.sleep(QUIET)  # a window the batch opened may still be on its way
                self.assert_alive(s, seed, sent)
                open_now = self.settle(s, rng, start, neutral)
                probes[bool(open_now)] += 1
                # StartWindow is disabled exactly while a secondary window is open.
                before = self.quiet_links(s)
                s.click_at(*button_point(s, start, "按钮4"))
                if open_now:
                    self.assertTrue(s.no_new_link(before),
                                    f"seed {seed}, after {sent} events: StartWindow took a click "
                                    f"while {open_now} was open")
                else:
                    got = s.wait_links(before + 1, timeout=5)
                    self.assertEqual(got[before:], [(1, latest)], f"seed {seed}, after {sent} events")
            # How much of the session fitted the time limit is reported, not
            # judged: a slow machine is no fault of the program.
            print(f"\nrandom session: seed {seed}, {sent} of {self.EVENTS} events in "
                  f"{time.monotonic() - began:.1f} s, {probes[True]} probes with a secondary window open, "
                  f"{probes[False]} without, {len(s.links())} browser calls")
            valid = {(1, link.encode()) for link in expected_links().values()}
            self.assertEqual({c for c in s.links() if c not in valid}, set(), "calls with other arguments")
            for title in SECONDARY:
                if s.find(title):
                    self.close_secondary(s, s.find(title), "Escape")
            s.wait_active(start)
            s.key("Escape")
            self.assertEqual(s.wait_exit(10), 0, s.app_log())

    def batch(self, rng, s, start, area):
        """xdotool commands for one batch: clicks anywhere in StartWindow's client
        area (where a secondary window's frame may lie) or in the open secondary
        window, and keys; never Esc and no Alt combination."""
        targets = [area]
        for title in SECONDARY:
            win = s.find(title)
            if win:
                targets.append(s.client(win))
        args = []
        for _ in range(self.BATCH):
            if rng.random() < 0.6:
                t = rng.choice(targets)
                if t is area and rng.random() < 0.5:
                    x, y = button_point(s, start, rng.choice(list(layout.START_BUTTONS)))
                    x, y = x + rng.randint(-8, 8), y + rng.randint(-4, 4)
                else:
                    x, y = t.x + rng.randrange(t.w), t.y + rng.randrange(t.h)
                args += ["mousemove", str(x), str(y), "click", "--delay", "10", "1"]
            else:
                args += ["key", "--delay", "5", rng.choice(self.KEYS)]
        return args

    def settle(self, s, rng, start, neutral):
        """Brings the session to a known state; returns the open secondary window's title or None."""
        popups = s.popups()
        managed = {title: win for title, win in s.managed().items() if win not in popups}
        self.assertIn(START_TITLE, managed)
        self.assertLessEqual(set(managed), {START_TITLE, *SECONDARY}, managed)
        open_now = [t for t in SECONDARY if t in managed]
        self.assertLessEqual(len(open_now), 1, f"two secondary windows at once: {managed}")
        if open_now:
            win = managed[open_now[0]]
            if "_NET_WM_STATE_HIDDEN" in (s.prop_atoms(win, "_NET_WM_STATE") or []):
                xclient.request_state(s.display, win, False, "_NET_WM_STATE_HIDDEN")
                s.xdotool("windowactivate", str(win))
        # A click on the poster closes a colour palette that may be open.
        s.click_at(*neutral)
        s.wait_for(lambda: not s.popups(), 5, "a click on the poster left a pop-up open")
        if open_now and rng.random() < 0.5:
            self.close_secondary(s, managed[open_now[0]], rng.choice(["Escape", "alt+F4", "close box"]))
            return None
        return open_now[0] if open_now else None

    def close_secondary(self, s, win, way):
        s.wait_active(win, steady=QUIET)
        if way == "close box":
            s.click_at(*s.close_box(win))
        else:
            s.key(way)
        s.wait_for(lambda: win not in s.client_list(), 5, f"{way} did not close the window")

    def quiet_links(self, s):
        """The number of browser calls once no more are on their way."""
        last, since = len(s.links()), time.monotonic()
        while time.monotonic() - since < QUIET:
            time.sleep(0.05)
            now = len(s.links())
            if now != last:
                last, since = now, time.monotonic()
        return last

    def assert_alive(self, s, seed, sent):
        self.assertTrue(s.running(), f"seed {seed}: the program ended with {s.app.poll()} "
                                     f"after {sent} events: {s.app_log()}")


if __name__ == "__main__":
    unittest.main()
