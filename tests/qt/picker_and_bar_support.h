// Shared by the panel's widget tests: a purple parent window like the start
// window's, and mouse input that travels through the window system, so that
// masks, grabs and pop-ups route it as they would a user's click.
#pragma once

#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace lansun::platform::test {

inline const QColor kPurple(128, 0, 128);

class PurpleHost : public QWidget {
public:
    explicit PurpleHost(QPoint at = {40, 40}, QSize size = {451, 349})
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kPurple);
        setPalette(pal);
        setAutoFillBackground(true);
        setGeometry(QRect(at, size));
    }
    void showAndWait()
    {
        show();
        (void)QTest::qWaitForWindowExposed(this);
    }

    int presses = 0; // presses that reached the window itself
    QPoint lastPress;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        lastPress = event->position().toPoint();
    }
};

// Position of a widget's point in its top-level window.
inline QPoint inWindow(QWidget* w, QPoint local)
{
    return w->window()->windowHandle()->mapFromGlobal(w->mapToGlobal(local));
}

inline void pressAt(QWidget* w, QPoint local)
{
    QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, inWindow(w, local));
}
inline void releaseAt(QWidget* w, QPoint local)
{
    QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, inWindow(w, local));
}
inline void moveTo(QWidget* w, QPoint local)
{
    QTest::mouseMove(w->window()->windowHandle(), inWindow(w, local));
}
inline void clickAt(QWidget* w, QPoint local)
{
    pressAt(w, local);
    releaseAt(w, local);
}

// A key as the window system delivers it, to the window that has the focus.
// Qt 6.4's window overload hands its delay on as the key's repeat count, so
// the delay must be 1 for an ordinary key stroke.
inline void keyTo(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(w->window()->windowHandle(), key, modifiers, 1);
}

} // namespace lansun::platform::test
