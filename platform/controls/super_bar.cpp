/*
 * Feeds Qt's mouse, key and timer events into a bar state and shows the outcome. Handlers that
 * change the state then call refresh, which renders the picture, takes the widget's mask from its
 * alpha and schedules a repaint; paintEvent merely copies the finished picture. Events from the
 * state reach the owner through sink_. The exception is hiding, which cancels the mouse action
 * without rendering.
 */
#include "platform/controls/super_bar.h"

#include "platform/controls/super_bar_skin.h"
#include "platform/controls/common_fields.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <optional>

namespace lansun::platform {

namespace {

// Puts a QTimer behind the bar's timer interface. QTimer repeats until stopped, and start on a
// running timer begins again with the new interval.
class QtRepeatTimer final : public bar::RepeatTimer {
public:
    explicit QtRepeatTimer(std::function<void()> onTimeout)
    {
        // The connection has no context object and ends with timer_ itself. Whatever the callback
        // captures must therefore live as long as this object.
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

// An empty result marks a key the bar does not use; keyPressEvent relies on it to let that key go
// on to the parent.
std::optional<bar::Key> barKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return bar::Key::Left;
    case Qt::Key_Right: return bar::Key::Right;
    case Qt::Key_Up: return bar::Key::Up;
    case Qt::Key_Down: return bar::Key::Down;
    case Qt::Key_PageUp: return bar::Key::PageUp;
    case Qt::Key_PageDown: return bar::Key::PageDown;
    case Qt::Key_Home: return bar::Key::Home;
    case Qt::Key_End: return bar::Key::End;
    default: return std::nullopt;
    }
}

} // namespace

SuperBar::SuperBar(const SuperBarProperties& props, QSize size, QWidget* parent, EventSink sink,
                   TimerFactory timers)
    : QWidget(parent), sink_(std::move(sink))
{
    // Uses state_, which is still null at this point, so the timer must not fire before the state
    // is made below.
    auto onTimeout = [this] {
        state_->timeout();
        refresh();
    };
    timer_ = timers ? timers(onTimeout) : std::make_unique<QtRepeatTimer>(onTimeout);

    bar::Layout layout;
    layout.width = size.width();
    layout.height = size.height();
    layout.range = {props.Minimum, props.Maximum, props.SmallStep, props.LargeStep};
    auto raise = [this](std::int32_t event) {
        if (sink_)
            sink_(event);
    };
    // The timer has to exist first, because the state is given a reference to it. The members are
    // declared in the same order, so the state is destroyed before the timer.
    state_ = std::make_unique<bar::BarState>(layout, props.Position, *timer_, raise);

    // Keys come only when the window hands the focus over; a click never takes it.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, Qt sends moves only while a button is held, and the state would not learn
    // of a pointer that merely passes over.
    setMouseTracking(true);
    // The state's layout already has this size, so the resize event it causes finds no difference
    // and renders nothing.
    resize(size);
    refresh();
}

SuperBar::~SuperBar() = default;

// Must follow each change that affects the look, since painting never consults the state.
void SuperBar::refresh()
{
    picture_ = renderSuperBar(*state_, isEnabled());
    // Where the picture is transparent the bar is absent: clicks go to the window.
    const QRegion shape(QBitmap::fromImage(picture_.createAlphaMask()));
    // The mask is set only when the outline differs, which spares Qt the work on the many
    // refreshes that change just the picture inside it.
    if (shape != shape_) {
        shape_ = shape;
        setMask(shape_);
    }
    update();
}

void SuperBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void SuperBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    state_->press(at.x(), at.y());
    refresh();
}

void SuperBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    state_->move(at.x(), at.y());
    refresh();
}

void SuperBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    state_->release(at.x(), at.y());
    refresh();
}

void SuperBar::leaveEvent(QEvent*)
{
    state_->leave();
    refresh();
}

void SuperBar::keyPressEvent(QKeyEvent* event)
{
    const auto key = barKey(event->key());
    if (!key) {
        event->ignore(); // Tab, Enter, Esc and the rest belong to the window
        return;
    }
    // The count covers auto-repeated presses that Qt has merged into one event.
    state_->key(*key, event->count());
    refresh();
}

void SuperBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled widget gets no mouse events, so the release of a button held now would never
        // arrive. The action is dropped before the disabled look is rendered.
        if (!isEnabled())
            state_->cancelMouse();
        refresh();
    }
    QWidget::changeEvent(event);
}

void SuperBar::hideEvent(QHideEvent* event)
{
    state_->cancelMouse(); // no repeat runs on a bar nobody sees
    QWidget::hideEvent(event);
}

void SuperBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (state_->layout().width != width() || state_->layout().height != height()) {
        // Starts from the current layout so that the range and steps survive; only the size is
        // replaced.
        bar::Layout layout = state_->layout();
        layout.width = width();
        layout.height = height();
        state_->setLayout(layout);
        refresh();
    }
}

QWidget* createSuperBar(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    const auto* props = propsOfKind<SuperBarProperties>(unit, UnitTypeId::SuperBar);
    if (props == nullptr)
        return nullptr;
    // The size goes to the constructor because the bar's layout is built there, before placeUnit
    // runs.
    auto* bar = new SuperBar(*props, QSize(unit.Width, unit.Height), parent, std::move(sink));
    placeUnit(*bar, unit);
    return bar;
}

} // namespace lansun::platform
