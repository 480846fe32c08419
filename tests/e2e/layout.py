"""What the user is meant to find in each window: outer sizes, the controls'
client rectangles (left, top, width, height), read from the program's own
form files, and what each button opens."""

import os
import tomllib

from PIL import Image

from harness import NOTICE_TITLE, SERVICE_TITLE, START_TITLE

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS = os.path.join(HERE, "..", "..", "windows")
RESOURCES = os.path.join(HERE, "..", "..", "resources")

WINDOW, EDIT_BOX, PIC_BOX, LABEL, BUTTON, CHECK_BOX = 0x10001, 0x10005, 0x10006, 0x1000A, 0x1000B, 0x1000C


def _units(form):
    with open(os.path.join(FORMS, form), "rb") as f:
        return tomllib.load(f)["Units"]


def _rect(unit):
    return unit["Left"], unit["Top"], unit["Width"], unit["Height"]


def _of_kind(units, kind):
    return {u["Name"]: _rect(u) for u in units if u["TypeId"] == kind}


def _bounds(rects):
    left, top = min(r[0] for r in rects), min(r[1] for r in rects)
    right, bottom = max(r[0] + r[2] for r in rects), max(r[1] + r[3] for r in rects)
    return left, top, right - left, bottom - top


def _buttons(units, opens):
    """name: (rectangle, what it opens); every button of the form must be named in `opens`."""
    rects = _of_kind(units, BUTTON)
    assert set(rects) == set(opens), f"buttons {sorted(rects)} against {sorted(opens)}"
    return {name: (rects[name], opens[name]) for name in opens}


_START, _NOTICE, _SERVICE = (_units(f) for f in ("start_window.toml", "notice_window.toml", "service_window.toml"))

OUTER_SIZE = {title: _rect(units[0])[2:] for title, units in
              ((START_TITLE, _START), (NOTICE_TITLE, _NOTICE), (SERVICE_TITLE, _SERVICE))}

# name: (rectangle, link setting opened, or the title of the window it opens, or None)
START_BUTTONS = _buttons(_START, {
    "按钮1": NOTICE_TITLE, "按钮2": SERVICE_TITLE, "按钮3": "InviteLink", "按钮4": "LatestVersionLink",
    "按钮5": "InviteLink", "按钮6": "InviteLink", "按钮7": "VideoLink"})
NOTICE_BUTTONS = _buttons(_NOTICE, {"按钮1": "InviteLink"})
SERVICE_BUTTONS = _buttons(_SERVICE, {"按钮1": "InviteLink", "按钮2": "InviteLink", "按钮3": None})
(SERVICE_EDIT_BOX,) = _of_kind(_SERVICE, EDIT_BOX).values()

# StartWindow's feature panel: the red check-box block and the two labels.
CHECK_BOX_BLOCK = _bounds(list(_of_kind(_START, CHECK_BOX).values()))
START_LABELS = _of_kind(_START, LABEL)
(PICTURE_BOX,) = _of_kind(_START, PIC_BOX).values()

# Every control of StartWindow, for telling the free client area apart.
START_CONTROLS = [_rect(u) for u in _START[1:]]

with Image.open(os.path.join(RESOURCES, "poster.jpg")) as _poster:
    POSTER_SIZE = _poster.size

PURPLE = (128, 0, 128)
RED = (255, 0, 0)
SERVICE_GREEN = (0, 224, 128)


def inside(rect, x, y):
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def centred(width, height, screen_w=1920, screen_h=1080):
    return (screen_w - width) // 2, (screen_h - height) // 2
