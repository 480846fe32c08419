"""The real program where no display can be reached: one line on standard
error and exit code 1, before the toolkit starts. Needs no X server."""

import os
import subprocess
import unittest


class NoDisplay(unittest.TestCase):
    def run_program(self, **env):
        base = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "HOME": "/nonexistent"}
        base.update(env)
        return subprocess.run([os.environ["LANSUN_PROGRAM"]], env=base, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=20)

    def test_one_line_and_exit_code_1(self):
        cases = {
            "DISPLAY not set": ({}, "DISPLAY is not set"),
            "DISPLAY empty": ({"DISPLAY": ""}, "DISPLAY is not set"),
            "DISPLAY names no server": ({"DISPLAY": ":"}, 'cannot open the X display ":"'),
            "X chosen by the user": ({"DISPLAY": ":", "QT_QPA_PLATFORM": "xcb"}, 'cannot open the X display ":"'),
            "X with options": ({"QT_QPA_PLATFORM": "xcb:nograb"}, "DISPLAY is not set"),
            "on Wayland without an X server": ({"WAYLAND_DISPLAY": "wayland-0"}, "DISPLAY is not set"),
        }
        for what, (env, says) in cases.items():
            with self.subTest(what):
                r = self.run_program(**env)
                err = r.stderr.decode(errors="replace")
                self.assertEqual(r.returncode, 1, err)
                self.assertEqual(r.stdout, b"")
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertTrue(err.startswith("lansun: ") and err.endswith("\n"), err)
                self.assertIn(says, err)


if __name__ == "__main__":
    unittest.main()
