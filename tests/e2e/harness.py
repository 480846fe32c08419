"""One end-to-end session: a private X server with openbox, the program under
test started with a clean environment, a recording browser, and helpers to
look at windows and to click and type as a person would. Everything started
here is stopped on leaving the session, whatever happened."""

import ctypes
import io
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ElementTree

from PIL import Image

import xclient


_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_runner():
    """Run in each child before it starts: a runner killed outright (a CTest
    timeout) cannot clean up, so the kernel ends the children with it."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


SCREEN_W, SCREEN_H = 1920, 1080
TOOL_TIMEOUT = 15  # seconds for any single X tool call
# How long a case waits to see that something does not happen (no browser
# call, no window, no exit): several times what the program takes to answer
# a click or a key on a loaded machine, since no signal marks the absence.
QUIET = 0.5

# openbox runs on the system's configuration. The title-bar boxes are found
# from its button layout and the frame extents; their size and spacing are
# those of the theme below, which the session checks openbox has loaded.
WM_CONFIG = "/etc/xdg/openbox/rc.xml"
WM_THEME = "Clearlooks"
BOX_PITCH = 16  # from one title-bar box's centre to the next
BOX_INSET = 11  # from the frame's right edge to the last box's centre

START_TITLE = "CF岚隼飞天全能型透视辅助至尊版2.1+飞天盾地+子弹穿墙"
NOTICE_TITLE = "提示：请更新最新版进行游戏体验"
SERVICE_TITLE = "客服QQ咨询"

REQUIRED_TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "xdg-open")


def missing_tools():
    return [t for t in REQUIRED_TOOLS if shutil.which(t) is None]


def program_path():
    return os.environ["LANSUN_PROGRAM"]


def expected_links():
    # Given as hex, so that no character of a link is lost on the way.
    def link(name):
        return bytes.fromhex(os.environ[name + "_HEX"]).decode()
    return {
        "InviteLink": link("LANSUN_INVITE_LINK"),
        "LatestVersionLink": link("LANSUN_LATEST_VERSION_LINK"),
        "VideoLink": link("LANSUN_VIDEO_LINK"),
    }


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def __eq__(self, other):
        return (self.x, self.y, self.w, self.h) == (other.x, other.y, other.w, other.h)

    def __repr__(self):
        return f"Rect({self.x}, {self.y}, {self.w}x{self.h})"


class Session:
    """Use as a context manager; `program` defaults to the real program.
    With LANSUN_E2E_KEEP set, the session's folder (logs, browser calls) is kept.
    `depth` is the screen's bits per pixel."""

    def __init__(self, program=None, depth=24):
        self.program = program or program_path()
        self.depth = depth
        self.procs = []
        self.app = None
        self.display = None
        self.dir = None
        self.right_boxes = ""

    # ---- lifecycle -----------------------------------------------------

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="lansun-e2e-")
        try:
            self._start_x()
            self._start_wm()
            self._make_browser()
            self._launch()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        # The program first, then the window manager, then the server.
        for proc in reversed(self.procs):
            _stop_group(proc)
        self.procs = []
        if self.dir and not os.environ.get("LANSUN_E2E_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)
        self.dir = None

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        try:
            with open(os.path.join(self.dir, "xvfb.log"), "wb") as log:
                xvfb = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x{self.depth}",
                     "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_fd,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=log, start_new_session=True, preexec_fn=die_with_runner)
            self.procs.append(xvfb)
            os.close(write_fd)
            write_fd = -1
            number = b""
            deadline = time.monotonic() + 10
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_fd], [], [], left)[0]:
                    raise RuntimeError("Xvfb did not report a display number")
                chunk = os.read(read_fd, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before it was ready")
                number += chunk
        finally:
            os.close(read_fd)
            if write_fd >= 0:
                os.close(write_fd)
        self.display = ":" + number.decode().strip()

    def _start_wm(self):
        home = os.path.join(self.dir, "wm-home")
        os.makedirs(home)
        env = {"DISPLAY": self.display, "HOME": home, "PATH": "/usr/bin:/bin"}
        with open(os.path.join(self.dir, "openbox.log"), "wb") as log:
            wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", WM_CONFIG], env=env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                                  start_new_session=True, preexec_fn=die_with_runner)
        self.procs.append(wm)
        self.wait_for(lambda: "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                      10, "openbox did not start")
        xclient.wait_until_managing(self.display)
        self.wait_for(lambda: not self.client_list(), 5, "the probe window stayed managed")
        self._check_theme()

    def _check_theme(self):
        rc = ElementTree.parse(WM_CONFIG).getroot()
        ns = {"ob": rc.tag[1:].split("}")[0]} if rc.tag.startswith("{") else {"ob": ""}
        named = rc.findtext("ob:theme/ob:name", namespaces=ns)
        m = re.search(r'= "(.*)"', self.x("xprop", "-root", "_OB_THEME"))
        loaded = m.group(1) if m else None
        if named != WM_THEME or loaded != WM_THEME:
            raise RuntimeError(f"the suite needs openbox's theme {WM_THEME!r} (package openbox); {WM_CONFIG} "
                               f"names {named!r} and openbox loaded {loaded!r}")
        layout = rc.findtext("ob:theme/ob:titleLayout", namespaces=ns) or ""
        # The boxes right of the title label, nearest to the frame's right edge first.
        self.right_boxes = layout.partition("L")[2][::-1]

    def _make_browser(self):
        self.links_file = os.path.join(self.dir, "links")
        self.browser = os.path.join(self.dir, "browser")
        # Each call appends its argument count and its first argument, NUL-ended.
        with open(self.browser, "w") as f:
            f.write("#!/bin/sh\nprintf '%s:%s\\0' \"$#\" \"$1\" >> '" + self.links_file + "'\n")
        os.chmod(self.browser, 0o755)
        open(self.links_file, "wb").close()

    def program_env(self):
        home = os.path.join(self.dir, "home")
        run = os.path.join(self.dir, "run")
        empty = os.path.join(self.dir, "empty")
        for d in (home, run, empty):
            os.makedirs(d, exist_ok=True)
        os.chmod(run, 0o700)
        # No desktop is named and no system handler can be found, so the real
        # xdg-open falls back to BROWSER.
        return {
            "DISPLAY": self.display, "HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
            "XDG_RUNTIME_DIR": run, "XDG_DATA_DIRS": empty, "XDG_CONFIG_DIRS": empty,
            "BROWSER": self.browser, "QT_QPA_PLATFORM": "xcb",
        }

    def _launch(self):
        with open(os.path.join(self.dir, "app.log"), "ab") as log:
            self.app = subprocess.Popen([self.program], env=self.program_env(),
                                        cwd=self.dir, stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=subprocess.STDOUT, start_new_session=True, preexec_fn=die_with_runner)
        self.procs.append(self.app)

    def app_log(self):
        try:
            with open(os.path.join(self.dir, "app.log"), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def wait_exit(self, timeout=10):
        """The program's exit code; None if it is still running after `timeout`."""
        try:
            return self.app.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def running(self):
        return self.app is not None and self.app.poll() is None

    # ---- tools ---------------------------------------------------------

    def x(self, *args, check=False):
        env = {"DISPLAY": self.display, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
        r = subprocess.run(list(args), env=env, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=TOOL_TIMEOUT)
        if check and r.returncode != 0:
            raise RuntimeError(f"{args[0]} failed ({r.returncode}): {r.stderr.decode(errors='replace')}")
        return r.stdout.decode(errors="replace")

    @staticmethod
    def wait_for(condition, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s: {what}")
            time.sleep(0.02)

    # ---- windows -------------------------------------------------------

    def client_list(self):
        """Ids of the windows openbox manages, oldest first."""
        out = self.x("xprop", "-root", "_NET_CLIENT_LIST")
        return [int(h, 16) for h in re.findall(r"0x[0-9a-f]+", out)]

    def title(self, win):
        return self.prop_text(win, "_NET_WM_NAME")

    def managed(self):
        """{title: id} of the managed windows."""
        return {self.title(w): w for w in self.client_list()}

    def find(self, title):
        return self.managed().get(title)

    def wait_window(self, title, timeout=10):
        win = self.wait_for(lambda: self.find(title) if self._viewable(self.find(title)) else None,
                            timeout, f"window {title!r} did not appear; log: {self.app_log()}")
        return win

    def wait_gone(self, title, timeout=5):
        self.wait_for(lambda: self.find(title) is None, timeout, f"window {title!r} is still there")

    def _viewable(self, win):
        return win is not None and "IsViewable" in self.x("xwininfo", "-id", str(win))

    def popups(self):
        """The program's shown pop-ups, such as the colour palette: windows that
        the window manager leaves alone, or that it manages as utility windows."""
        out = self.x("xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid))
        managed = set(self.client_list())
        return [w for w in map(int, out.split()) if w not in managed
                or "_NET_WM_WINDOW_TYPE_UTILITY" in (self.prop_atoms(w, "_NET_WM_WINDOW_TYPE") or [])]

    def wait_active(self, win, timeout=5, steady=0.0):
        """Waits until `win` is the active window, and has stayed so for `steady`
        seconds: after a click elsewhere the activation may still move on."""
        since = [None]

        def active():
            if self.active() != win:
                since[0] = None
                return False
            since[0] = since[0] or time.monotonic()
            return time.monotonic() - since[0] >= steady
        self.wait_for(active, timeout, f"window {win:#x} did not become active (active: {self.active()})")

    def active(self):
        out = self.x("xprop", "-root", "_NET_ACTIVE_WINDOW")
        m = re.search(r"0x[0-9a-f]+", out)
        return int(m.group(0), 16) if m else None

    def wait_settled(self, win, timeout=5):
        """Waits until the frame of `win` has kept the same place and size for QUIET."""
        last = [None, time.monotonic()]

        def steady():
            now = (self.frame(win), self.client(win))
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return False
            return time.monotonic() - last[1] > QUIET
        self.wait_for(steady, timeout, f"window {win:#x} kept moving")

    # ---- properties ----------------------------------------------------

    def prop_raw(self, win, name):
        """`NAME(TYPE) = value` of xprop, or None when the property is missing."""
        out = self.x("xprop", "-id", str(win), name).strip()
        if "not found" in out or "no such atom" in out:
            return None
        return out

    def prop_type(self, win, name):
        raw = self.prop_raw(win, name)
        m = re.match(re.escape(name) + r"\(([^)]*)\)", raw or "")
        return m.group(1) if m else None

    def prop_bytes(self, win, name):
        out = self.x("xprop", "-id", str(win), "-notype", "-f", name, "8x", name).strip()
        if "=" not in out:
            return None
        return bytes(int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out.split("=", 1)[1]))

    def prop_text(self, win, name):
        raw = self.prop_bytes(win, name)
        return None if raw is None else raw.decode("utf-8", errors="replace")

    def prop_cardinals(self, win, name):
        out = self.x("xprop", "-id", str(win), "-notype", "-f", name, "32c", name).strip()
        if "=" not in out:
            return None
        return [int(v) for v in re.findall(r"-?\d+", out.split("=", 1)[1])]

    def prop_atoms(self, win, name):
        raw = self.prop_raw(win, name)
        if raw is None:
            return None
        return [a.strip() for a in raw.split("=", 1)[1].split(",") if a.strip()] if "=" in raw else []

    def transient_for(self, win):
        raw = self.prop_raw(win, "WM_TRANSIENT_FOR")
        m = re.search(r"0x[0-9a-f]+", raw or "")
        return int(m.group(0), 16) if m else None

    def size_hints(self, win):
        raw = self.prop_raw(win, "WM_NORMAL_HINTS") or ""
        hints = {}
        for key in ("minimum", "maximum"):
            m = re.search(key + r" size: (\d+) by (\d+)", raw)
            hints[key] = (int(m.group(1)), int(m.group(2))) if m else None
        return hints

    def icons(self, win):
        """The images of _NET_WM_ICON as (width, height, [ARGB ints])."""
        values = self.prop_cardinals(win, "_NET_WM_ICON") or []
        images, i = [], 0
        while i + 2 <= len(values):
            w, h = values[i], values[i + 1]
            images.append((w, h, values[i + 2:i + 2 + w * h]))
            i += 2 + w * h
        return images

    # ---- geometry ------------------------------------------------------

    def _info(self, win):
        out = self.x("xwininfo", "-id", str(win))
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))
        return out, Rect(get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"),
                         get("Height"))

    def client(self, win):
        """The client area in screen coordinates."""
        return self._info(win)[1]

    def frame_window(self, win):
        out = self.x("xwininfo", "-tree", "-id", str(win))
        return int(re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1), 16)

    def frame(self, win):
        """The outer rectangle: the window manager's frame window around `win`."""
        return self.client(self.frame_window(win))

    def extents(self, win):
        """left, right, top, bottom of _NET_FRAME_EXTENTS."""
        return self.prop_cardinals(win, "_NET_FRAME_EXTENTS")

    def map_state(self, win):
        return re.search(r"Map State: (\w+)", self.x("xwininfo", "-id", str(win))).group(1)

    # ---- input ---------------------------------------------------------

    def click_at(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "--delay", "30", str(button), check=True)

    def click(self, win, cx, cy):
        """Clicks at client coordinates of `win`."""
        c = self.client(win)
        self.click_at(c.x + cx, c.y + cy)

    def click_unit(self, win, rect):
        """Clicks the centre of a control given as (left, top, width, height)."""
        left, top, width, height = rect
        self.click(win, left + width // 2, top + height // 2)

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "20", *keys, check=True)

    def xdotool(self, *args):
        self.x("xdotool", *args, check=True)

    def title_box(self, win, letter):
        """Screen point of a title-bar box, by its letter in openbox's title
        layout (C close, M maximise, I iconify), in the middle of the title bar."""
        if letter not in self.right_boxes:
            raise AssertionError(f"openbox's title layout has no box {letter!r} right of the title")
        f = self.frame(win)
        top = self.extents(win)[2]
        return f.x + f.w - BOX_INSET - BOX_PITCH * self.right_boxes.index(letter), f.y + top // 2

    def close_box(self, win):
        return self.title_box(win, "C")

    def maximise_box(self, win):
        return self.title_box(win, "M")

    def minimise_box(self, win):
        return self.title_box(win, "I")

    # ---- pictures ------------------------------------------------------

    def client_shot(self, win):
        """The client area of `win` once it has painted: two shots in a row
        alike, and more than the one colour of an area not yet drawn."""
        last = [None]

        def painted():
            c = self.client(win)
            shot = self.screenshot().crop((c.x, c.y, c.x + c.w, c.y + c.h))
            same = last[0] is not None and shot.tobytes() == last[0].tobytes()
            last[0] = shot
            return shot if same and shot.getcolors(1) is None else None
        return self.wait_for(painted, 5, f"window {win:#x} did not paint")

    def screenshot(self):
        env = {"DISPLAY": self.display, "PATH": "/usr/bin:/bin"}
        r = subprocess.run(["import", "-window", "root", "png:-"], env=env, capture_output=True,
                           timeout=TOOL_TIMEOUT, stdin=subprocess.DEVNULL)
        if r.returncode != 0:
            raise RuntimeError("import failed: " + r.stderr.decode(errors="replace"))
        return Image.open(io.BytesIO(r.stdout)).convert("RGB")

    # ---- the recording browser ----------------------------------------

    def links(self):
        """Every call of the browser so far, as (argument count, argument bytes)."""
        with open(self.links_file, "rb") as f:
            data = f.read()
        calls = []
        for record in data.split(b"\0")[:-1]:
            count, _, arg = record.partition(b":")
            calls.append((int(count), arg))
        return calls

    def wait_links(self, count, timeout=5):
        """Waits for `count` calls in all, then QUIET more to see that no
        further call follows; returns all calls."""
        self.wait_for(lambda: len(self.links()) >= count, timeout,
                      f"expected {count} browser calls, got {self.links()}")
        time.sleep(QUIET)
        return self.links()

    def no_new_link(self, before):
        """True when no browser call arrives beyond the `before` ones within QUIET."""
        time.sleep(QUIET)
        return len(self.links()) == before


def _stop_group(proc):
    if proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, 2), (signal.SIGKILL, 2)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(wait)
            return
        except subprocess.TimeoutExpired:
            continue
