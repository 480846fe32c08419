// Shared pieces of the control tests: records with the program's values, a
// host window, an event recorder and pixel helpers.
#pragma once

#include "platform/controls/control.h"
#include "windows/model.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace lansun::test {

constexpr std::uint32_t kVisibleTabStop = FlagVisible | FlagTabStop;

// A control kind's creator, as tables of kinds hold it.
using Creator = QWidget* (*)(const UnitRecord&, QWidget*, platform::EventSink);

template <class P>
UnitRecord makeUnit(UnitTypeId kind, int left, int top, int width, int height, P props,
                    std::uint32_t flags = kVisibleTabStop)
{
    UnitRecord unit;
    unit.TypeId = kind;
    unit.UnitId = 0x16010100;
    unit.Left = left;
    unit.Top = top;
    unit.Width = width;
    unit.Height = height;
    unit.Flags = flags;
    unit.Props = std::move(props);
    return unit;
}

// The events a control raised, in order.
struct Recorder {
    std::shared_ptr<std::vector<int>> events = std::make_shared<std::vector<int>>();

    platform::EventSink sink() const
    {
        return [events = events](std::int32_t n) { events->push_back(n); };
    }
    const std::vector<int>& operator*() const { return *events; }
    const std::vector<int>* operator->() const { return events.get(); }
};

// A top-level window in a given colour, shown and active, that controls are
// created in. Default: StartWindow's purple client area.
class Host {
public:
    explicit Host(QColor colour = QColor(0x80, 0x00, 0x80), QSize size = QSize(445, 321))
    {
        window_ = std::make_unique<QWidget>();
        QPalette pal = window_->palette();
        pal.setColor(QPalette::Window, colour);
        window_->setPalette(pal);
        window_->setAutoFillBackground(true);
        window_->resize(size);
    }

    QWidget* widget() const { return window_.get(); }

    void show()
    {
        window_->show();
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        (void)QTest::qWaitForWindowActive(window_.get());
    }

private:
    std::unique_ptr<QWidget> window_;
};

inline QImage grabImage(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// With LANSUN_SAVE_GRABS=<dir> the tests leave their grabs there to look at.
inline void keepGrab(const QImage& image, const char* name)
{
    if (const char* dir = std::getenv("LANSUN_SAVE_GRABS")) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
}

inline QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

// The rectangle of pixels that satisfy pred; empty when none does.
template <class Pred>
QRect extent(const QImage& image, Pred pred)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pred(image.pixelColor(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The distinct runs of rows that hold at least one matching pixel.
template <class Pred>
std::vector<std::pair<int, int>> rowBands(const QImage& image, const QRect& area, Pred pred)
{
    std::vector<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool hit = false;
        for (int x = area.left(); x <= area.right() && !hit; ++x)
            hit = pred(image.pixelColor(x, y));
        if (hit && !inBand)
            bands.push_back({y, y});
        if (hit)
            bands.back().second = y;
        inBand = hit;
    }
    return bands;
}

// Lines of text that an ink extent this high holds (lines touch, so runs of
// inked rows do not separate them).
inline int textLines(const QRect& ink)
{
    const int line = QFontMetrics(QApplication::font()).height();
    return ink.isEmpty() ? 0 : (ink.height() + line / 2) / line;
}

inline bool isDark(const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }

} // namespace lansun::test
