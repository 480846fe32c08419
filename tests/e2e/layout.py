"""What the user is meant to find in each window: outer sizes, the buttons'
client rectangles (left, top, width, height) and what each button opens."""

from harness import NOTICE_TITLE, SERVICE_TITLE, START_TITLE

OUTER_SIZE = {START_TITLE: (451, 349), NOTICE_TITLE: (310, 180), SERVICE_TITLE: (247, 134)}

# name: (rectangle, link setting opened, or the title of the window it opens, or None)
START_BUTTONS = {
    "按钮1": ((336, 280, 80, 32), NOTICE_TITLE),
    "按钮2": ((0, 112, 80, 32), SERVICE_TITLE),
    "按钮3": ((0, 152, 80, 32), "InviteLink"),
    "按钮4": ((0, 192, 80, 32), "LatestVersionLink"),
    "按钮5": ((0, 232, 80, 48), "InviteLink"),
    "按钮6": ((0, 288, 80, 32), "InviteLink"),
    "按钮7": ((128, 280, 184, 40), "VideoLink"),
}
NOTICE_BUTTONS = {
    "按钮1": ((112, 64, 80, 48), "InviteLink"),
}
SERVICE_BUTTONS = {
    "按钮1": ((0, 56, 152, 24), "InviteLink"),
    "按钮2": ((0, 32, 152, 24), "InviteLink"),
    "按钮3": ((0, 80, 152, 24), None),
}
SERVICE_EDIT_BOX = (0, 0, 200, 24)

# StartWindow's feature panel: the red check-box block and the two labels.
CHECK_BOX_BLOCK = (336, 96, 80, 176)
START_LABELS = {"标签1": (336, 8, 56, 16), "标签2": (336, 48, 80, 16)}
PICTURE_BOX = (0, 0, 120, 112)

# Every control of StartWindow, for telling the free client area apart.
START_CONTROLS = [r for r, _ in START_BUTTONS.values()] + [
    CHECK_BOX_BLOCK, PICTURE_BOX, (336, 8, 56, 16), (336, 24, 80, 24), (336, 48, 80, 16),
    (336, 64, 80, 24)]

POSTER_SIZE = (683, 1024)

PURPLE = (128, 0, 128)
RED = (255, 0, 0)
SERVICE_GREEN = (0, 224, 128)


def inside(rect, x, y):
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def centred(width, height, screen_w=1920, screen_h=1080):
    return (screen_w - width) // 2, (screen_h - height) // 2
