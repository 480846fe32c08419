// The bar's arithmetic as plain functions: where its parts lie along the
// control and how pointer positions and keys turn into positions. All
// coordinates are pixels from the control's top-left corner.
#pragma once

namespace lansun::bar {

// Cell sizes of the skin that the geometry follows from.
constexpr int kArrowSize = 13;      // arrow cells are square; the band is as high
constexpr int kThumbImageWidth = 8; // width of the thumb's body, cap and grip cells

struct Range {
    int minimum = 0;
    int maximum = 100;
    int smallStep = 1;
    int largeStep = 10;
};

enum class Part { None, LeftArrow, Track, Thumb, RightArrow };

// The fixed layout of a horizontal bar of a given outer size and range.
struct Layout {
    int width = 80;
    int height = 24;
    Range range;

    int bandTop() const { return (height - kArrowSize) / 2; }
    int bandBottom() const { return bandTop() + kArrowSize - 1; } // inclusive
    int trackLeft() const { return kArrowSize; }
    int trackRight() const { return width - kArrowSize - 1; } // inclusive
    int trackLength() const { return width - 2 * kArrowSize; }
    int rightArrowLeft() const { return width - kArrowSize; }
    int thumbWidth() const;
    int travel() const; // how far the thumb's left edge can move
    int thumbLeftMin() const { return trackLeft(); }
    int thumbLeftMax() const { return trackLeft() + travel(); }

    int clampPosition(int position) const;
    int clampThumbLeft(int left) const;
    // Left edge of the thumb for a position.
    int thumbLeftFor(int position) const;
    // Position for a release on the track at x.
    int positionForTrackClick(int x) const;
    // Position while the thumb's left edge is dragged to left.
    int positionForThumbLeft(int left) const;
    // The part under a point, with the thumb where it is drawn now.
    Part hitTest(int x, int y, int thumbLeft) const;
};

enum class Key { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// The position after a key, the step multiplied by the repeat count.
int positionAfterKey(const Layout& layout, int position, Key key, int repeatCount);

} // namespace lansun::bar
