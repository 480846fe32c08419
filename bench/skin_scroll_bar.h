// The hand-written window's speed bar: a plain horizontal scroll bar that
// paints itself from the bar skin picture instead of the style.
#pragma once

#include <QPixmap>
#include <QScrollBar>

namespace lansun::bench {

class SkinScrollBar : public QScrollBar {
public:
    SkinScrollBar(const QPixmap& skin, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap skin_;
};

} // namespace lansun::bench
