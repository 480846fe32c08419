// Geometry rules of the platform as plain functions.
#pragma once

namespace lansun {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// Top-left of a window of outer size width x height centred on a screen,
// halves truncated toward zero (so a window wider than the screen has a
// negative left edge: 400 wide, 451 window gives -25).
Point centredPosition(int screenWidth, int screenHeight, int width, int height);

// Where a picture of pictureWidth x pictureHeight is drawn in a client area
// of clientWidth x clientHeight when centred and shrunk to fit, never
// enlarged, proportions kept.
Rect centredFitRect(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);

} // namespace lansun
