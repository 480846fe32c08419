// The skinned bar control: a horizontal bar with two arrows, a track and a
// thumb, absent (painted nowhere, transparent to the mouse) outside its skin.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/super_bar_state.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>

namespace lansun::platform {

class SuperBar : public QWidget {
    Q_OBJECT
public:
    // Makes the repeat timer; the callback is to be called on each timeout.
    using TimerFactory = std::function<std::unique_ptr<bar::RepeatTimer>(std::function<void()> onTimeout)>;

    SuperBar(const SuperBarProperties& props, QSize size, QWidget* parent, EventSink sink,
             TimerFactory timers = {});
    ~SuperBar() override;

    const bar::BarState& state() const { return *state_; }
    int position() const { return state_->position(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    EventSink sink_;
    std::unique_ptr<bar::RepeatTimer> timer_;
    std::unique_ptr<bar::BarState> state_;
    QImage picture_; // what is painted, transparent where the bar is absent
    QRegion shape_;
};

} // namespace lansun::platform
