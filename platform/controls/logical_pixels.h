// The classic look is made of one-pixel lines. On a scaled display a painter
// strokes such a line thinner than the device pixels of its logical pixel, so
// edges, bevels and marks would leave device pixels unpainted. They are drawn
// in logical pixels instead and the result is enlarged onto the device.
#pragma once

#include <QRect>

#include <functional>

class QPainter;

namespace lansun::platform {

// Runs `draw` on a painter whose pixels are logical pixels and lays what it
// drew over `area` (logical coordinates of `painter`). At a scale of 1 it
// draws on `painter` directly. `opaque` says that `draw` covers the whole
// area, so that it may combine with what it drew itself (raster operations).
void paintInLogicalPixels(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw,
                          bool opaque = false);

// Runs `draw` on a 32-bit image of `area` with `ratio` image pixels per
// logical pixel and lays the image over `area`, unblended. With a ratio of 1
// that is the logical-pixel form above; with the device's ratio it keeps what
// `draw` paints exact on a device that would not.
void paintThroughImage(QPainter& painter, const QRect& area, qreal ratio, const std::function<void(QPainter&)>& draw,
                       bool opaque = false);

} // namespace lansun::platform
