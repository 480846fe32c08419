/*
 * Computes where the thumb lies for a position and which position a click, drag or key leads to.
 * Each result is clamped to the range or the track. Pixel and position conversions share travel(),
 * the room left for the thumb's left edge, and treat zero travel or an empty span as the minimum.
 */
#include "platform/controls/super_bar_geometry.h"

#include <algorithm>
#include <cstdint>

namespace lansun::bar {

namespace {

int clampInt(std::int64_t value, int low, int high)
{
    // Raising high to low keeps std::clamp valid when the bounds are reversed; the result is then
    // low. Clamping in 64 bits comes before the narrowing, so a large step cannot wrap.
    return static_cast<int>(std::clamp<std::int64_t>(value, low, std::max(low, high)));
}

} // namespace

int Layout::thumbWidth() const
{
    const std::int64_t span = std::int64_t(range.maximum) - range.minimum + 1;
    // The thumb takes one position's share of the track, but at least 16 pixels. A width of 80
    // leaves a track of 54: range 0 to 1 gives 27, range 0 to 100 gives 0 and so 16.
    const int byRange = span > 0 ? static_cast<int>(trackLength() / span) : 0;
    return std::max(2 * kThumbImageWidth, byRange);
}

int Layout::travel() const
{
    return std::max(0, trackLength() - thumbWidth());
}

int Layout::clampPosition(int position) const
{
    return clampInt(position, range.minimum, range.maximum);
}

int Layout::clampThumbLeft(int left) const
{
    return clampInt(left, thumbLeftMin(), thumbLeftMax());
}

int Layout::thumbLeftFor(int position) const
{
    const double span = double(range.maximum) - range.minimum;
    if (span <= 0)
        return thumbLeftMin();
    // With width 80 and range 0 to 100 the travel is 38, so position 50 gives an offset of 19 and
    // a left edge of 13 + 19 = 32.
    const double offset = (double(position) - range.minimum) / span * travel();
    return clampThumbLeft(trackLeft() + static_cast<int>(offset));
}

int Layout::positionForTrackClick(int x) const
{
    // Half the thumb is taken off so that it ends up centred on the click. In the same bar x = 40
    // gives 19, then 19 / 38 * 100 + 0.5, cut to 50.
    const int off = x - trackLeft() - thumbWidth() / 2;
    if (off <= 0 || travel() == 0)
        return range.minimum;
    const double span = double(range.maximum) - range.minimum;
    const double value = double(off) / travel() * span + 0.5;
    return clampPosition(static_cast<int>(std::min<double>(value, span)) + range.minimum);
}

int Layout::positionForThumbLeft(int left) const
{
    if (travel() == 0)
        return range.minimum;
    const double span = double(range.maximum) - range.minimum;
    // Unlike a track click this rounds down: a left edge of 33 gives 20 / 38 * 100 = 52.6, so 52.
    const double value = double(clampThumbLeft(left) - trackLeft()) / travel() * span;
    return clampPosition(static_cast<int>(value) + range.minimum);
}

Part Layout::hitTest(int x, int y, int thumbLeft) const
{
    if (y < bandTop() || y > bandBottom() || x < 0 || x >= width)
        return Part::None;
    // The arrows are tested before the thumb, so on a bar too short for its thumb the overlapped
    // arrow still answers.
    if (x < trackLeft())
        return Part::LeftArrow;
    if (x > trackRight())
        return Part::RightArrow;
    if (x >= thumbLeft && x < thumbLeft + thumbWidth())
        return Part::Thumb;
    return Part::Track;
}

int positionAfterKey(const Layout& layout, int position, Key key, int repeatCount)
{
    const Range& r = layout.range;
    // A count below one still moves one step. Up goes forward like Right, yet PageUp goes back:
    // from 95, PageDown twice with step 10 reaches 115 and is clamped to 100.
    const std::int64_t count = std::max(1, repeatCount);
    std::int64_t next = position;
    switch (key) {
    case Key::Left:
    case Key::Down:
        next -= count * r.smallStep;
        break;
    case Key::Right:
    case Key::Up:
        next += count * r.smallStep;
        break;
    case Key::PageUp:
        next -= count * r.largeStep;
        break;
    case Key::PageDown:
        next += count * r.largeStep;
        break;
    case Key::Home:
        next = r.minimum;
        break;
    case Key::End:
        next = r.maximum;
        break;
    }
    return clampInt(next, r.minimum, r.maximum);
}

} // namespace lansun::bar
