#!/usr/bin/python3
"""Draws the bar control's built-in skin: light, silver-blue cells with a thin
grey-blue frame on a magenta (255, 0, 255) background that the platform keys
out as transparent.

Layout (pixels):
  row 0, y 0..12:  eight 13 x 13 arrow cells: left normal, hot, pressed,
                   disabled, then right normal, hot, pressed, disabled.
  row 1, y 13..25: fourteen 8 x 13 cells: band, fill, then for each thumb
                   state (normal, hot, pressed) body, left cap, right cap, grip.

Usage: superbar_skin.py OUTPUT.png
"""
import sys

from PIL import Image

MAGENTA = (255, 0, 255)
ARROW = 13
CELL_W, CELL_H = 8, 13

FRAME = {"normal": (122, 138, 166), "hot": (92, 124, 172), "pressed": (88, 104, 134)}
FACE = {  # top and bottom of the vertical gradient
    "normal": ((238, 242, 248), (194, 206, 224)),
    "hot": (((248, 251, 255)), (208, 224, 246)),
    "pressed": ((184, 198, 220), (204, 214, 230)),
}
GLYPH = (58, 74, 102)
SHINE = (252, 253, 255)
SHADE = (168, 182, 204)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def gradient(state, y, height):
    top, bottom = FACE[state]
    return mix(top, bottom, y / (height - 1))


def arrow_cell(img, ox, direction, state):
    frame = FRAME[state]
    for y in range(ARROW):
        for x in range(ARROW):
            edge_x = x in (0, ARROW - 1)
            edge_y = y in (0, ARROW - 1)
            if edge_x and edge_y:
                colour = MAGENTA  # rounded corner
            elif edge_x or edge_y:
                colour = frame
            elif state != "pressed" and y == 1:
                colour = SHINE
            else:
                colour = gradient(state, y, ARROW)
            img.putpixel((ox + x, y), colour)
    # A triangle of 4 columns (1, 3, 5, 7 pixels), pressed shifted by one.
    shift = 1 if state == "pressed" else 0
    for c in range(4):
        x = 4 + c if direction == "left" else 8 - c
        for y in range(6 - c, 7 + c):
            img.putpixel((ox + x + shift, y + shift), GLYPH)


def framed_column(img, ox, oy, inner):
    """An 8 x 13 cell with frame rows at top and bottom and inner(y) between."""
    for y in range(CELL_H):
        for x in range(CELL_W):
            colour = FRAME["normal"] if y in (0, CELL_H - 1) else inner(y)
            img.putpixel((ox + x, oy + y), colour)


def thumb_cells(img, ox, oy, state):
    frame = FRAME[state]
    # body: framed top and bottom, gradient face
    for y in range(CELL_H):
        for x in range(CELL_W):
            if y in (0, CELL_H - 1):
                colour = frame
            elif state != "pressed" and y == 1:
                colour = SHINE
            else:
                colour = gradient(state, y, CELL_H)
            img.putpixel((ox + x, oy + y), colour)
    # caps: the thumb's rounded ends, transparent elsewhere
    for cap, outer, inner_x, inner_colour in ((1, 0, 1, SHINE), (2, CELL_W - 1, CELL_W - 2, SHADE)):
        cx = ox + cap * CELL_W
        for y in range(CELL_H):
            for x in range(CELL_W):
                img.putpixel((cx + x, oy + y), MAGENTA)
            if 0 < y < CELL_H - 1:
                img.putpixel((cx + outer, oy + y), frame)
                img.putpixel((cx + inner_x, oy + y), inner_colour if state != "pressed" else gradient(state, y, CELL_H))
            else:
                img.putpixel((cx + inner_x, oy + y), frame)
    # grip: three raised ridges in the middle
    gx = ox + 3 * CELL_W
    for y in range(CELL_H):
        for x in range(CELL_W):
            img.putpixel((gx + x, oy + y), MAGENTA)
    for ridge in (1, 3, 5):
        for y in range(4, 9):
            img.putpixel((gx + ridge, oy + y), SHADE if state != "pressed" else FRAME["pressed"])
            img.putpixel((gx + ridge + 1, oy + y), SHINE)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    img = Image.new("RGB", (14 * CELL_W, ARROW + CELL_H), MAGENTA)
    for d, direction in enumerate(("left", "right")):
        for s, state in enumerate(("normal", "hot", "pressed", "normal")):  # disabled looks normal
            arrow_cell(img, (d * 4 + s) * ARROW, direction, state)
    band_top = (250, 251, 253)
    framed_column(img, 0, ARROW, lambda y: (236, 240, 246) if y == 1 else band_top)
    framed_column(img, CELL_W, ARROW, lambda y: mix((206, 226, 248), (156, 194, 238), (y - 1) / (CELL_H - 3)))
    for s, state in enumerate(("normal", "hot", "pressed")):
        thumb_cells(img, (2 + 4 * s) * CELL_W, ARROW, state)
    img.save(sys.argv[1], optimize=False)


if __name__ == "__main__":
    main()
