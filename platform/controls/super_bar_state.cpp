/*
 * Turns mouse, key and timer input into a position, a thumb place and events. A press records the
 * part, move and release act on that record, and timeout makes the steps while an arrow is held.
 * Position and thumb place are stored apart, because a dragged thumb may rest between the places
 * its position would give it.
 */
#include "platform/controls/super_bar_state.h"

#include <utility>

namespace lansun::bar {

BarState::BarState(const Layout& layout, int position, RepeatTimer& timer, Raise raise)
    : layout_(layout), position_(layout.clampPosition(position)), timer_(timer), raise_(std::move(raise))
{
    thumbLeft_ = layout_.thumbLeftFor(position_);
}

// A position outside the new range is clamped without raising an event.
void BarState::setLayout(const Layout& layout)
{
    layout_ = layout;
    position_ = layout_.clampPosition(position_);
    thumbLeft_ = layout_.thumbLeftFor(position_);
}

bool BarState::arrowEnabled(Part arrow) const
{
    if (arrow == Part::LeftArrow)
        return position_ > layout_.range.minimum;
    if (arrow == Part::RightArrow)
        return position_ < layout_.range.maximum;
    return false;
}

void BarState::press(int x, int y)
{
    const Part part = layout_.hitTest(x, y, thumbLeft_);
    hot_ = part;
    switch (part) {
    case Part::LeftArrow:
    case Part::RightArrow:
        if (!arrowEnabled(part))
            return; // a disabled arrow does not respond
        pressed_ = part;
        repeat_ = Repeat::Delay;
        timer_.start(kRepeatDelayMs);
        break;
    case Part::Thumb:
        pressed_ = part;
        // Pressed at x 50 with the thumb at 42, the offset is 8, so a move to 60 asks for a thumb
        // at 52.
        dragOffset_ = x - thumbLeft_;
        break;
    case Part::Track:
        pressed_ = part;
        break;
    case Part::None:
        break;
    }
}

void BarState::move(int x, int y)
{
    hot_ = layout_.hitTest(x, y, thumbLeft_);
    if (pressed_ != Part::Thumb)
        return;
    const int left = layout_.clampThumbLeft(x - dragOffset_);
    if (left == thumbLeft_)
        return;
    // The thumb goes where it is dragged; the position only follows it.
    thumbLeft_ = left;
    const int position = layout_.positionForThumbLeft(left);
    if (position != position_) {
        position_ = position;
        raise_(kEventPositionChanged);
    }
    // The thumb has moved, so the part under the pointer may differ from the first test.
    hot_ = layout_.hitTest(x, y, thumbLeft_);
}

void BarState::release(int x, int y)
{
    // Cleared before an event goes out, so a handler already finds nothing pressed.
    const Part part = std::exchange(pressed_, Part::None);
    switch (part) {
    case Part::LeftArrow:
    case Part::RightArrow:
        stopRepeat();
        // The small step comes at the release, wherever the pointer is by then, and also after a
        // held arrow has made large steps.
        if (arrowEnabled(part))
            arrowStep(part, layout_.range.smallStep);
        break;
    case Part::Track:
        if (layout_.hitTest(x, y, thumbLeft_) == Part::Track) {
            setPosition(layout_.positionForTrackClick(x));
            thumbLeft_ = layout_.thumbLeftFor(position_); // also when the position stayed
        }
        break;
    case Part::Thumb:
    case Part::None:
        break;
    }
    hot_ = layout_.hitTest(x, y, thumbLeft_);
}

void BarState::leave()
{
    hot_ = Part::None;
}

void BarState::cancelMouse()
{
    stopRepeat();
    pressed_ = Part::None;
}

void BarState::key(Key key, int repeatCount)
{
    setPosition(positionAfterKey(layout_, position_, key, repeatCount));
}

void BarState::timeout()
{
    switch (repeat_) {
    case Repeat::Idle:
        timer_.stop();
        break;
    case Repeat::Delay:
        // The first tick only changes the pace: with 500 and 100 ms, the first repeated step is
        // due 600 ms after the press.
        repeat_ = Repeat::Running;
        timer_.start(kRepeatIntervalMs);
        break;
    case Repeat::Running:
        if (arrowEnabled(pressed_))
            arrowStep(pressed_, layout_.range.largeStep);
        // From 85, with a large step of 10 and a maximum of 100, the steps give 95, then 100, and
        // the repeat ends. The arrow still counts as pressed.
        if (position_ == layout_.range.minimum || position_ == layout_.range.maximum)
            stopRepeat();
        break;
    }
}

void BarState::setPosition(int position)
{
    position = layout_.clampPosition(position);
    if (position == position_)
        return;
    // Position and thumb are both set before the event, so a handler reads a matching pair.
    position_ = position;
    thumbLeft_ = layout_.thumbLeftFor(position_);
    raise_(kEventPositionChanged);
}

void BarState::arrowStep(Part arrow, int step)
{
    const bool left = arrow == Part::LeftArrow;
    raise_(left ? kEventLeftArrow : kEventRightArrow);
    setPosition(left ? position_ - step : position_ + step);
}

void BarState::stopRepeat()
{
    if (repeat_ == Repeat::Idle)
        return;
    repeat_ = Repeat::Idle;
    timer_.stop();
}

} // namespace lansun::bar
