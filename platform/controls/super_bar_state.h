// What the bar does with the mouse, the keys and its repeat timer, without a
// toolkit: the widget feeds it input and paints what it reports.
#pragma once

#include "platform/controls/super_bar_geometry.h"

#include <cstdint>
#include <functional>

namespace lansun::bar {

// The repeat timer, behind a seam so that tests tick it by hand. After
// start(ms) the owner expects one call of BarState::timeout() per interval
// until stop() or the next start().
class RepeatTimer {
public:
    virtual ~RepeatTimer() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// Event numbers the bar raises.
constexpr std::int32_t kEventPositionChanged = 0;
constexpr std::int32_t kEventLeftArrow = 1;
constexpr std::int32_t kEventRightArrow = 2;

constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 100;

class BarState {
public:
    using Raise = std::function<void(std::int32_t)>;

    BarState(const Layout& layout, int position, RepeatTimer& timer, Raise raise);

    const Layout& layout() const { return layout_; }
    // A new outer size; the thumb goes where the position puts it.
    void setLayout(const Layout& layout);
    int position() const { return position_; }
    int thumbLeft() const { return thumbLeft_; }
    // Exclusive right end of the fill: the thumb's centre.
    int fillEnd() const { return thumbLeft_ + layout_.thumbWidth() / 2; }
    bool arrowEnabled(Part arrow) const;
    Part hot() const { return hot_; }
    Part pressed() const { return pressed_; }

    // Left-button input at a point of the control; move also without a button.
    void press(int x, int y);
    void move(int x, int y);
    void release(int x, int y);
    void leave(); // the pointer left the control
    void cancelMouse(); // the control lost the mouse without a release
    void key(Key key, int repeatCount);
    void timeout();

private:
    enum class Repeat { Idle, Delay, Running };

    void setPosition(int position); // places the thumb when the position changes
    void arrowStep(Part arrow, int step);
    void stopRepeat();

    Layout layout_;
    int position_ = 0;
    int thumbLeft_ = 0;
    Part hot_ = Part::None;
    Part pressed_ = Part::None;
    int dragOffset_ = 0; // pointer x minus thumb left at the press
    Repeat repeat_ = Repeat::Idle;
    RepeatTimer& timer_;
    Raise raise_;
};

} // namespace lansun::bar
